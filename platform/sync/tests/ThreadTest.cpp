#include "platform/sync/Event.h"
#include "platform/sync/LastError.h"
#include "platform/sync/Semaphore.h"
#include "platform/sync/Thread.h"
#include "platform/sync/Wait.h"
#include "platform/sync/tests/ScopedHandle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <ostream>
#include <pthread.h>
#include <string>
#include <thread>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Probe {
    std::atomic<bool> ran{false};
    DWORD idSeenInside = 0;
    pid_t kernelIdInside = 0;
    HANDLE release = nullptr; // event the thread waits for, when set
    DWORD exitCode = 0;
};

DWORD RunProbe(void* parameter)
{
    auto* probe = static_cast<Probe*>(parameter);
    probe->ran = true;
    probe->idSeenInside = GetCurrentThreadId();
    probe->kernelIdInside = gettid();
    if (probe->release != nullptr)
        WaitForSingleObject(probe->release, INFINITE);
    return probe->exitCode;
}

TEST(Thread, SuspendedThreadStartsOnlyWhenResumed)
{
    Probe probe;
    probe.exitCode = 7;
    DWORD id = 0;
    ScopedHandle thread(CreateThread(nullptr, 0, &RunProbe, &probe, CREATE_SUSPENDED, &id));
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u) << "the id is known before the thread starts";
    EXPECT_EQ(WaitForSingleObject(thread.get(), 100), WAIT_TIMEOUT);
    EXPECT_FALSE(probe.ran);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread.get(), &code));
    EXPECT_EQ(code, STILL_ACTIVE);

    EXPECT_EQ(ResumeThread(thread.get()), 1u);
    ASSERT_EQ(WaitForSingleObject(thread.get(), 10000), WAIT_OBJECT_0);
    EXPECT_TRUE(probe.ran);
    ASSERT_TRUE(GetExitCodeThread(thread.get(), &code));
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(ResumeThread(thread.get()), 0u);
}

TEST(Thread, IdsAreTheKernelsThreadIds)
{
    EXPECT_EQ(GetCurrentThreadId(), static_cast<DWORD>(gettid()));
    Probe probe;
    DWORD id = 0;
    ScopedHandle thread(CreateThread(nullptr, 64 * 1024, &RunProbe, &probe, 0, &id));
    ASSERT_EQ(WaitForSingleObject(thread.get(), 10000), WAIT_OBJECT_0);
    EXPECT_EQ(id, probe.idSeenInside);
    EXPECT_EQ(id, static_cast<DWORD>(probe.kernelIdInside));
    EXPECT_NE(id, GetCurrentThreadId());
}

TEST(Thread, HandleIsSignalledWhenTheFunctionReturns)
{
    ScopedHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    Probe probe;
    probe.release = release.get();
    probe.exitCode = 0xC0DE;
    ScopedHandle thread(CreateThread(nullptr, 0, &RunProbe, &probe, 0, nullptr));
    EXPECT_EQ(WaitForSingleObject(thread.get(), 50), WAIT_TIMEOUT);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread.get(), &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    SetEvent(release.get());
    ASSERT_EQ(WaitForSingleObject(thread.get(), 10000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(thread.get(), 0), WAIT_OBJECT_0) << "stays signalled";
    ASSERT_TRUE(GetExitCodeThread(thread.get(), &code));
    EXPECT_EQ(code, 0xC0DEu);
}

DWORD SignalAtTheEnd(void* semaphore)
{
    ReleaseSemaphore(static_cast<HANDLE>(semaphore), 1, nullptr);
    return 0;
}

// The running thread keeps its object alive; the address sanitizer build
// catches it being freed under the thread.
TEST(Thread, RunsOnAfterItsHandleIsClosed)
{
    ScopedHandle done(CreateSemaphoreW(nullptr, 0, 1, nullptr));
    HANDLE thread = CreateThread(nullptr, 0, &SignalAtTheEnd, done.get(), CREATE_SUSPENDED, nullptr);
    ResumeThread(thread);
    CloseHandle(thread);
    EXPECT_EQ(WaitForSingleObject(done.get(), 10000), WAIT_OBJECT_0);
}

TEST(Thread, CreationRefusesWhatItCannotDo)
{
    Probe probe;
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, &probe, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(CreateThread(nullptr, 0, &RunProbe, &probe, 0x8, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(probe.ran);
}

// A forked child is a new thread as far as ids and waits go.
TEST(Thread, ForkedChildHasItsOwnIdAndWaits)
{
    ScopedHandle event(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    ASSERT_EQ(WaitForSingleObject(event.get(), 1), WAIT_TIMEOUT);
    const DWORD parentId = GetCurrentThreadId();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool passed = GetCurrentThreadId() == static_cast<DWORD>(getpid()) && GetCurrentThreadId() != parentId;
        std::thread setter([&] { SetEvent(event.get()); });
        passed = passed && WaitForSingleObject(event.get(), 10000) == WAIT_OBJECT_0;
        setter.join();
        _exit(passed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Runs a suspended probe thread through `configure` (given its handle and id)
// and then to its end.
template <typename Configure>
void WithSuspendedThread(Configure configure)
{
    Probe probe;
    DWORD id = 0;
    ScopedHandle thread(CreateThread(nullptr, 0, &RunProbe, &probe, CREATE_SUSPENDED, &id));
    ASSERT_NE(thread, nullptr);
    configure(thread.get(), id);
    ResumeThread(thread.get());
    ASSERT_EQ(WaitForSingleObject(thread.get(), 10000), WAIT_OBJECT_0);
}

struct PriorityCase {
    int level;
    int nice;
};

void PrintTo(const PriorityCase& c, std::ostream* os)
{
    *os << "level " << c.level;
}

class ThreadPriority : public ::testing::TestWithParam<PriorityCase> {};

// Only lowering is checked: raising needs a privilege the tests may not have.
TEST_P(ThreadPriority, LowerLevelsBecomeHigherNiceValuesOfThatThreadOnly)
{
    const int ownNice = getpriority(PRIO_PROCESS, 0);
    WithSuspendedThread([&](HANDLE thread, DWORD id) {
        EXPECT_TRUE(SetThreadPriority(thread, GetParam().level));
        EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(id)), GetParam().nice);
    });
    EXPECT_EQ(getpriority(PRIO_PROCESS, 0), ownNice);
}

INSTANTIATE_TEST_SUITE_P(Threads, ThreadPriority,
                         ::testing::Values(PriorityCase{THREAD_PRIORITY_IDLE, 19},
                                           PriorityCase{THREAD_PRIORITY_LOWEST, 10},
                                           PriorityCase{THREAD_PRIORITY_BELOW_NORMAL, 5}));

TEST(Thread, UnknownPriorityLevelsAreRefused)
{
    WithSuspendedThread([](HANDLE thread, DWORD) {
        for (const int level : {3, -3, 5, 100}) {
            EXPECT_FALSE(SetThreadPriority(thread, level)) << level;
            EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
        }
    });
}

struct NameCase {
    std::u16string description;
    std::string shown;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.shown;
}

class ThreadName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ThreadName, ShowsTheFirstFifteenBytesWithoutSplittingACharacter)
{
    WithSuspendedThread([](HANDLE thread, DWORD id) {
        EXPECT_EQ(SetThreadDescription(thread, GetParam().description.c_str()), S_OK);
        std::string shown;
        std::getline(std::ifstream("/proc/self/task/" + std::to_string(id) + "/comm"), shown);
        EXPECT_EQ(shown, GetParam().shown);
    });
}

INSTANTIATE_TEST_SUITE_P(Threads, ThreadName,
                         ::testing::Values(NameCase{u"Worker", "Worker"},
                                           NameCase{u"CReceiverProcessManager Handle Data", "CReceiverProces"},
                                           NameCase{u"abcdefghijklmn\u20AC", "abcdefghijklmn"},
                                           NameCase{u"Gr\u00F6\u00DFe", "Gr\xC3\xB6\xC3\x9F" "e"}));

} // namespace
