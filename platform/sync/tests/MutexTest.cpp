#include "platform/sync/Event.h"
#include "platform/sync/LastError.h"
#include "platform/sync/Mutex.h"
#include "platform/sync/Thread.h"
#include "platform/sync/Wait.h"
#include "platform/sync/tests/ScopedHandle.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <thread>

namespace {

DWORD TryFromOtherThread(HANDLE mutex)
{
    DWORD result = WAIT_FAILED;
    std::thread([&] {
        result = WaitForSingleObject(mutex, 0);
        if (result == WAIT_OBJECT_0)
            ReleaseMutex(mutex);
    }).join();
    return result;
}

TEST(Mutex, OwnerReentersAndOthersWaitForTheLastRelease)
{
    ScopedHandle mutex(CreateMutexW(nullptr, TRUE, nullptr));
    ASSERT_EQ(WaitForSingleObject(mutex.get(), 0), WAIT_OBJECT_0);
    ASSERT_EQ(WaitForSingleObject(mutex.get(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(TryFromOtherThread(mutex.get()), WAIT_TIMEOUT);
    ASSERT_TRUE(ReleaseMutex(mutex.get()));
    ASSERT_TRUE(ReleaseMutex(mutex.get()));
    EXPECT_EQ(TryFromOtherThread(mutex.get()), WAIT_TIMEOUT);
    ASSERT_TRUE(ReleaseMutex(mutex.get()));
    EXPECT_EQ(TryFromOtherThread(mutex.get()), WAIT_OBJECT_0);
}

TEST(Mutex, OnlyTheOwnerReleasesAndNoMoreOftenThanItTook)
{
    ScopedHandle mutex(CreateMutexW(nullptr, FALSE, nullptr));
    EXPECT_FALSE(ReleaseMutex(mutex.get()));
    EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);

    ASSERT_EQ(WaitForSingleObject(mutex.get(), 0), WAIT_OBJECT_0);
    std::thread([&] {
        EXPECT_FALSE(ReleaseMutex(mutex.get()));
        EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
    }).join();
    EXPECT_TRUE(ReleaseMutex(mutex.get()));
    EXPECT_FALSE(ReleaseMutex(mutex.get()));
    EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
}

// Runs `body` on a new thread of the given kind and returns once that thread
// has ended.
using ThreadRunner = std::function<void(const std::function<void()>& body)>;

struct AbandonCase {
    std::string label;
    ThreadRunner run;
};

void PrintTo(const AbandonCase& c, std::ostream* os)
{
    *os << c.label;
}

DWORD CallBody(void* body)
{
    (*static_cast<const std::function<void()>*>(body))();
    return 0;
}

class Abandoned : public ::testing::TestWithParam<AbandonCase> {};

TEST_P(Abandoned, NextTakerIsToldOnceAndOwnsTheMutex)
{
    ScopedHandle mutex(CreateMutexW(nullptr, FALSE, nullptr));
    GetParam().run([&] {
        WaitForSingleObject(mutex.get(), 0);
        WaitForSingleObject(mutex.get(), 0);
    });
    EXPECT_EQ(WaitForSingleObject(mutex.get(), 0), WAIT_ABANDONED);
    EXPECT_EQ(TryFromOtherThread(mutex.get()), WAIT_TIMEOUT) << "the abandoned mutex now belongs to this thread";
    ASSERT_TRUE(ReleaseMutex(mutex.get()));
    EXPECT_EQ(TryFromOtherThread(mutex.get()), WAIT_OBJECT_0) << "reported once, not again";
}

INSTANTIATE_TEST_SUITE_P(
    Mutexes, Abandoned,
    ::testing::Values(AbandonCase{"CreatedThread",
                                  [](const std::function<void()>& body) {
                                      ScopedHandle thread(CreateThread(nullptr, 0, &CallBody,
                                                                       const_cast<std::function<void()>*>(&body), 0,
                                                                       nullptr));
                                      WaitForSingleObject(thread.get(), INFINITE);
                                  }},
                      AbandonCase{"ForeignThread",
                                  [](const std::function<void()>& body) { std::thread(body).join(); }}),
    [](const ::testing::TestParamInfo<AbandonCase>& info) { return info.param.label; });

TEST(Mutex, WaitForAllReportsTheIndexOfTheAbandonedMutex)
{
    ScopedHandle event(CreateEventW(nullptr, TRUE, TRUE, nullptr));
    ScopedHandle mutex(CreateMutexW(nullptr, FALSE, nullptr));
    std::thread([&] { WaitForSingleObject(mutex.get(), 0); }).join();
    const HANDLE handles[] = {event.get(), mutex.get()};
    EXPECT_EQ(WaitForMultipleObjects(2, handles, TRUE, 0), WAIT_ABANDONED_0 + 1);
    EXPECT_TRUE(ReleaseMutex(mutex.get()));
}

// The owner's reference keeps the object until the thread gives it up; the
// address sanitizer build catches a mutex freed under its owner.
TEST(Mutex, ClosingTheOnlyHandleOfAnOwnedMutexIsSafe)
{
    std::thread([] {
        HANDLE mutex = CreateMutexW(nullptr, TRUE, nullptr);
        ASSERT_NE(mutex, nullptr);
        CloseHandle(mutex);
    }).join();
    std::thread([] {
        HANDLE mutex = CreateMutexW(nullptr, TRUE, nullptr);
        CloseHandle(mutex);
        EXPECT_TRUE(ReleaseMutex(mutex));
    }).join();
}

} // namespace
