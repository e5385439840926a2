#include "imaging/task/ThreadTask.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

namespace {

TEST(ThreadTask, StopRequestReportsItsPreviousState)
{
    CThreadTask task;
    EXPECT_EQ(task.RequestStop(), 0);
    EXPECT_EQ(task.RequestStop(), 1);
    EXPECT_TRUE(task.IsStopRequested());
}

TEST(ThreadTask, JoinWithoutAJobReturnsAtOnce)
{
    CThreadTask task;
    task.Join();
    task.Join();
}

TEST(ThreadTask, JobRunsUntilStopIsRequested)
{
    auto task = std::make_shared<CThreadTask>();
    std::atomic<int> rounds{0};
    task->Start([task, &rounds] {
        while (!task->IsStopRequested())
            ++rounds, std::this_thread::yield();
    });
    // The job keeps going on its own until asked to stop.
    while (rounds.load() < 3)
        std::this_thread::yield();
    task->RequestStop();
    task->Join();
    const int atJoin = rounds.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(rounds.load(), atJoin);
}

// Starting a second job while the first thread is still joinable used to end
// the process; now the second start waits for the first job.
TEST(ThreadTask, StartingAgainWaitsForThePreviousJob)
{
    CThreadTask task;
    std::atomic<int> finished{0};
    task.Start([&finished] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        finished = 1;
    });
    task.Start([&finished] { finished = finished * 10 + 2; });
    task.Join();
    EXPECT_EQ(finished.load(), 12);
}

TEST(ThreadTask, DestroyingAFinishedUnjoinedTaskJoinsIt)
{
    std::atomic<bool> ran{false};
    {
        CThreadTask task;
        task.Start([&ran] { ran = true; });
    }
    EXPECT_TRUE(ran.load());
}

// The job holds the last reference when the owner lets go first; the task
// then ends on its own worker and must not try to join itself.
TEST(ThreadTask, LastReferenceReleasedOnTheWorkerDoesNotSelfJoin)
{
    std::promise<void> release;
    std::promise<void> done;
    auto finished = done.get_future();
    {
        auto task = std::make_shared<CThreadTask>();
        task->Start([task, gate = release.get_future().share(), &done]() mutable {
            gate.wait();
            task.reset();
            done.set_value();
        });
    }
    release.set_value();
    EXPECT_EQ(finished.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

} // namespace
