#include "platform/sync/Event.h"
#include "platform/sync/LastError.h"
#include "platform/sync/Semaphore.h"
#include "platform/sync/Wait.h"
#include "platform/sync/tests/ScopedHandle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <thread>
#include <vector>

namespace {

struct InitialStateCase {
    BOOL manualReset;
    BOOL initialState;
    DWORD firstWait;
    DWORD secondWait;
};

void PrintTo(const InitialStateCase& c, std::ostream* os)
{
    *os << (c.manualReset ? "manual" : "auto") << (c.initialState ? " signalled" : " unsignalled");
}

class EventInitialState : public ::testing::TestWithParam<InitialStateCase> {};

TEST_P(EventInitialState, WaitsSeeTheStateAndAutoResetConsumesIt)
{
    const InitialStateCase& c = GetParam();
    ScopedHandle event(CreateEventW(nullptr, c.manualReset, c.initialState, nullptr));
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(WaitForSingleObject(event.get(), 0), c.firstWait);
    EXPECT_EQ(WaitForSingleObject(event.get(), 0), c.secondWait);
}

INSTANTIATE_TEST_SUITE_P(Events, EventInitialState,
                         ::testing::Values(InitialStateCase{FALSE, TRUE, WAIT_OBJECT_0, WAIT_TIMEOUT},
                                           InitialStateCase{TRUE, TRUE, WAIT_OBJECT_0, WAIT_OBJECT_0},
                                           InitialStateCase{FALSE, FALSE, WAIT_TIMEOUT, WAIT_TIMEOUT},
                                           InitialStateCase{TRUE, FALSE, WAIT_TIMEOUT, WAIT_TIMEOUT}));

TEST(Event, ManualResetStaysSignalledUntilReset)
{
    ScopedHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(SetEvent(event.get()));
    ASSERT_TRUE(SetEvent(event.get()));
    EXPECT_EQ(WaitForSingleObject(event.get(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event.get(), 0), WAIT_OBJECT_0);
    ASSERT_TRUE(ResetEvent(event.get()));
    EXPECT_EQ(WaitForSingleObject(event.get(), 0), WAIT_TIMEOUT);
}

// Whether the signal comes before or after the waiters sleep, each SetEvent of
// an auto-reset event lets exactly one of them through.
TEST(Event, AutoResetWakesExactlyOneOfTwoWaiters)
{
    ScopedHandle event(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    ScopedHandle through(CreateSemaphoreW(nullptr, 0, 2, nullptr));
    std::vector<std::thread> waiters;
    for (int i = 0; i < 2; ++i) {
        waiters.emplace_back([&] {
            EXPECT_EQ(WaitForSingleObject(event.get(), INFINITE), WAIT_OBJECT_0);
            ReleaseSemaphore(through.get(), 1, nullptr);
        });
    }
    ASSERT_TRUE(SetEvent(event.get()));
    EXPECT_EQ(WaitForSingleObject(through.get(), 10000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(through.get(), 200), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(event.get(), 0), WAIT_TIMEOUT) << "the signal was consumed";

    ASSERT_TRUE(SetEvent(event.get()));
    EXPECT_EQ(WaitForSingleObject(through.get(), 10000), WAIT_OBJECT_0);
    for (std::thread& waiter : waiters)
        waiter.join();
}

TEST(Event, ManualResetReleasesEveryWaiter)
{
    ScopedHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 4; ++i) {
        waiters.emplace_back([&] {
            if (WaitForSingleObject(event.get(), 10000) == WAIT_OBJECT_0)
                ++released;
        });
    }
    ASSERT_TRUE(SetEvent(event.get()));
    for (std::thread& waiter : waiters)
        waiter.join();
    EXPECT_EQ(released, 4);
}

} // namespace
