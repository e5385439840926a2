#include "core/threads/ThreadPool.h"

#include "core/threads/tests/ThreadTestSupport.h"

#include <atomic>
#include <future>
#include <memory>

namespace {

using namespace threadtest;
using namespace std::chrono_literals;

class ThreadPoolTest : public LibraryTest {
protected:
    // A library worker that polls its token and detaches when asked to quit,
    // as the look-up workers do.
    DWORD StartCooperativeWorker(CThreadPool& pool, const CThreadPool::Token& token)
    {
        const DWORD id = CreateThread([token, this] {
            while (!token->IsQuitRequested())
                std::this_thread::sleep_for(1ms);
            ++m_cooperativeEnded;
            token->Detach();
            return DWORD{0};
        });
        pool.Add(token, id);
        ThreadLib::StartThread(id);
        return id;
    }

    std::atomic<int> m_cooperativeEnded{0};
};

TEST_F(ThreadPoolTest, QuitStopsTheWorkerAndWaitsUntilItDetaches)
{
    CThreadPool pool;
    auto token = std::make_shared<CThreadPool::CQuitThread>();
    const DWORD id = StartCooperativeWorker(pool, token);
    EXPECT_EQ(token->GetThreadId(), id);
    pool.Quit(id);
    EXPECT_EQ(m_cooperativeEnded, 1) << "Quit returned only after the worker let go";
    EXPECT_EQ(token->GetThreadId(), 0u);
    EXPECT_TRUE(token->IsQuitRequested());
}

TEST_F(ThreadPoolTest, QuitReturnsAtOnceForWorkersNotRegistered)
{
    CThreadPool pool; // waits 20 s for a worker that does not let go
    auto stuck = std::make_shared<CThreadPool::CQuitThread>();
    pool.Add(stuck, 4242);

    auto early = std::make_shared<CThreadPool::CQuitThread>();
    const DWORD earlyId = CreateThread([early] {
        early->Detach();
        return DWORD{0};
    });
    pool.Add(early, earlyId);
    ThreadLib::StartThread(earlyId);
    ASSERT_TRUE(WaitUntil([&] { return early->GetThreadId() == 0; }));

    auto quits = std::async(std::launch::async, [&] {
        pool.Quit(999999);
        pool.Quit(earlyId);
    });
    EXPECT_EQ(quits.wait_for(5s), std::future_status::ready) << "neither id is registered";
    EXPECT_FALSE(stuck->IsQuitRequested());
    pool.Remove(4242);
}

TEST_F(ThreadPoolTest, QuitAllGivesUpOnAStuckWorkerAndStopsTheOthers)
{
    auto pool = std::make_unique<CThreadPool>(50ms);
    auto stuck = std::make_shared<CThreadPool::CQuitThread>();
    std::promise<void> release;
    const DWORD stuckId = CreateThread([stuck, go = release.get_future().share()] {
        go.wait();
        stuck->Detach();
        return DWORD{0};
    });
    pool->Add(stuck, stuckId);
    ThreadLib::StartThread(stuckId);
    auto cooperative = std::make_shared<CThreadPool::CQuitThread>();
    StartCooperativeWorker(*pool, cooperative);

    pool->QuitAll(true);
    EXPECT_EQ(m_cooperativeEnded, 1);
    EXPECT_TRUE(stuck->IsQuitRequested());
    EXPECT_NE(stuck->GetThreadId(), 0u) << "still running";

    pool.reset();
    release.set_value(); // detaches after the registry is gone
    ASSERT_TRUE(WaitUntilGone(stuckId));
    EXPECT_EQ(stuck->GetThreadId(), 0u);
}

TEST_F(ThreadPoolTest, DestroyingTheRegistryStopsEveryWorker)
{
    {
        CThreadPool pool;
        for (int i = 0; i < 3; ++i)
            StartCooperativeWorker(pool, std::make_shared<CThreadPool::CQuitThread>());
    }
    EXPECT_EQ(m_cooperativeEnded, 3);
}

TEST(SharedThreadPool, SecondCreationKeepsTheFirstRegistry)
{
    EXPECT_TRUE(CreateSharedThreadPool());
    CThreadPool* first = GetSharedThreadPool();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(CreateSharedThreadPool());
    EXPECT_EQ(GetSharedThreadPool(), first);
}

} // namespace
