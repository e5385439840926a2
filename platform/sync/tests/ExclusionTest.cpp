#include "platform/sync/CriticalSection.h"
#include "platform/sync/Mutex.h"
#include "platform/sync/Semaphore.h"
#include "platform/sync/Wait.h"
#include "platform/sync/tests/ScopedHandle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

class Lock {
public:
    virtual ~Lock() = default;
    virtual void Enter() = 0;
    virtual void Leave() = 0;
};

class MutexLock final : public Lock {
public:
    void Enter() override { EXPECT_EQ(WaitForSingleObject(m_mutex.get(), INFINITE), WAIT_OBJECT_0); }
    void Leave() override { EXPECT_TRUE(ReleaseMutex(m_mutex.get())); }

private:
    ScopedHandle m_mutex{CreateMutexW(nullptr, FALSE, nullptr)};
};

class SemaphoreLock final : public Lock {
public:
    void Enter() override { EXPECT_EQ(WaitForSingleObject(m_semaphore.get(), INFINITE), WAIT_OBJECT_0); }
    void Leave() override { EXPECT_TRUE(ReleaseSemaphore(m_semaphore.get(), 1, nullptr)); }

private:
    ScopedHandle m_semaphore{CreateSemaphoreW(nullptr, 1, 1, nullptr)};
};

class SectionLock final : public Lock {
public:
    SectionLock() { InitializeCriticalSection(&m_section); }
    ~SectionLock() override { DeleteCriticalSection(&m_section); }
    void Enter() override { EnterCriticalSection(&m_section); }
    void Leave() override { LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};

struct ExclusionCase {
    std::string label;
    std::function<std::unique_ptr<Lock>()> make;
};

void PrintTo(const ExclusionCase& c, std::ostream* os)
{
    *os << c.label;
}

class Exclusion : public ::testing::TestWithParam<ExclusionCase> {};

// A plain counter read and written in two steps: any overlap of two holders
// loses increments (and the thread sanitizer build reports the race).
TEST_P(Exclusion, OneHolderAtATime)
{
    const std::unique_ptr<Lock> lock = GetParam().make();
    constexpr int kThreads = 6;
    constexpr int kRounds = 2000;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                lock->Enter();
                const long seen = counter;
                counter = seen + 1;
                lock->Leave();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, kThreads * kRounds);
}

INSTANTIATE_TEST_SUITE_P(
    Locks, Exclusion,
    ::testing::Values(ExclusionCase{"Mutex", [] { return std::make_unique<MutexLock>(); }},
                      ExclusionCase{"BinarySemaphore", [] { return std::make_unique<SemaphoreLock>(); }},
                      ExclusionCase{"CriticalSection", [] { return std::make_unique<SectionLock>(); }}),
    [](const ::testing::TestParamInfo<ExclusionCase>& info) { return info.param.label; });

} // namespace
