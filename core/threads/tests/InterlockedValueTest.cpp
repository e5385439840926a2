#include "core/threads/InterlockedValue.h"

#include "platform/sync/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

bool IsSignalled(HANDLE event)
{
    return WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
}

class ChangeCounter : public CInterlockedScalar<int> {
public:
    int changes = 0;
    int lastOld = 0;

protected:
    void OnValueChanged(const int*, const int* oldValue) override
    {
        ++changes;
        lastOld = *oldValue;
    }
};

TEST(InterlockedValue, SetReportsOnlyRealChanges)
{
    ChangeCounter value;
    EXPECT_EQ(value.Set(0), 0);
    EXPECT_EQ(value.changes, 0) << "setting the current value is no change";
    EXPECT_EQ(value.Set(5), 5);
    EXPECT_EQ(value.changes, 1);
    EXPECT_EQ(value.lastOld, 0);
    {
        ChangeCounter::Scoped lock(value);
        EXPECT_EQ(value.Set(6), 6) << "the owner may take the lock again";
    }
    EXPECT_EQ(value.Get(), 6);
}

TEST(WhenZero, EventsFollowTheCount)
{
    CWhenZero<unsigned char> running;
    EXPECT_TRUE(IsSignalled(running.GetZeroEvent()));
    EXPECT_FALSE(IsSignalled(running.GetNonZeroEvent()));

    EXPECT_EQ(running.Increment(), 0);
    EXPECT_FALSE(IsSignalled(running.GetZeroEvent()));
    EXPECT_TRUE(IsSignalled(running.GetNonZeroEvent()));
    EXPECT_TRUE(IsSignalled(running.GetNonZeroEvent())) << "manual reset: waiting does not consume it";

    EXPECT_EQ(running.Decrement(), 1);
    EXPECT_TRUE(IsSignalled(running.GetZeroEvent()));
    EXPECT_FALSE(IsSignalled(running.GetNonZeroEvent()));

    running.Set(0);
    EXPECT_TRUE(IsSignalled(running.GetZeroEvent())) << "no change leaves the events alone";
}

TEST(WhenZero, SmallCountDoesNotWrapToZeroWithOperationsRunning)
{
    CWhenZero<unsigned char> running;
    for (int i = 0; i < 256; ++i)
        running.Increment();
    EXPECT_EQ(running.Get(), 256);
    EXPECT_FALSE(IsSignalled(running.GetZeroEvent()));
    for (int i = 0; i < 256; ++i)
        running.Decrement();
    EXPECT_TRUE(IsSignalled(running.GetZeroEvent()));
}

TEST(WhenZero, WaiterWakesWhenTheLastOperationEnds)
{
    CWhenZero<int> running;
    constexpr int kWorkers = 8;
    for (int i = 0; i < kWorkers; ++i)
        running.Increment();
    std::atomic<bool> woke{false};
    std::thread waiter([&] {
        EXPECT_EQ(WaitForSingleObject(running.GetZeroEvent(), INFINITE), WAIT_OBJECT_0);
        woke = true;
    });
    std::vector<std::thread> workers;
    for (int i = 0; i < kWorkers; ++i)
        workers.emplace_back([&] { running.Decrement(); });
    for (auto& worker : workers)
        worker.join();
    waiter.join();
    EXPECT_TRUE(woke);
    EXPECT_EQ(running.Get(), 0);
}

} // namespace
