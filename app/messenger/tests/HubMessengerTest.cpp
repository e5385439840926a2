#include "app/messenger/HubMessenger.h"
#include "core/threads/ThreadLib.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Records what the messenger asks of its link; each send can be held until
// released, and a held send either honours the stop flag or ignores it.
class RecordingSender : public CSenderProcessManager {
public:
    bool SendMessage(LONG code, bool launch, const std::atomic<bool>* stop, const BYTE*, DWORD length) override
    {
        std::unique_lock lock(mutex);
        sent.push_back(code);
        launchedBySend = launchedBySend || launch;
        payloadSent = payloadSent || length != 0;
        changed.notify_all();
        changed.wait(lock, [&] { return !hold || (honourStop && stop && *stop); });
        return true;
    }
    bool LaunchPeer() override
    {
        std::lock_guard lock(mutex);
        ++launches;
        return true;
    }
    void Release()
    {
        std::lock_guard lock(mutex);
        hold = false;
        changed.notify_all();
    }
    bool WaitForSends(std::size_t count)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return sent.size() >= count; });
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<LONG> sent;
    int launches = 0;
    bool hold = false;
    bool honourStop = true;
    bool launchedBySend = false;
    bool payloadSent = false;
};

class Messenger : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(ThreadLib::Initialize(31, 0), 0u);
        auto sender = std::make_unique<RecordingSender>();
        link = sender.get();
        messenger = std::make_shared<HubMessenger>(std::move(sender));
        ASSERT_TRUE(messenger->Start());
    }
    void TearDown() override
    {
        messenger.reset();
        ThreadLib::Shutdown();
    }

    RecordingSender* link = nullptr;
    std::shared_ptr<HubMessenger> messenger;
};

TEST_F(Messenger, CodesAreSentInOrderAfterLaunchingThePeerOnTheCallersThread)
{
    for (LONG code : {MainToHub::kStarted, MainToHub::kOptionsChanged, MainToHub::kShuttingDown})
        messenger->Post(code);
    ASSERT_TRUE(link->WaitForSends(3));
    messenger->Shutdown();
    EXPECT_EQ(link->sent, (std::vector<LONG>{1, 4, 2}));
    EXPECT_EQ(link->launches, 3);
    EXPECT_FALSE(link->launchedBySend) << "the worker never launches the hub itself";
    EXPECT_FALSE(link->payloadSent);
}

TEST_F(Messenger, ShutdownStopsTheSendInProgressAndDropsQueuedCodes)
{
    link->hold = true;
    for (LONG code : {MainToHub::kStarted, MainToHub::kOptionsChanged, MainToHub::kOptionsChanged,
                      MainToHub::kShuttingDown})
        messenger->Post(code);
    ASSERT_TRUE(link->WaitForSends(1));
    const DWORD threads = ThreadLib::GetThreadCount();
    messenger->Shutdown();
    EXPECT_EQ(ThreadLib::GetThreadCount(), threads - 1) << "the worker has ended";
    EXPECT_EQ(link->sent, (std::vector<LONG>{1}));
    messenger->Post(MainToHub::kOptionsChanged);
    EXPECT_EQ(link->launches, 4) << "nothing is launched or queued after shutdown";
}

TEST_F(Messenger, AWorkerThatIgnoresTheStopIsLeftBehindWithItsMessenger)
{
    link->hold = true;
    link->honourStop = false;
    messenger->Post(MainToHub::kStarted);
    ASSERT_TRUE(link->WaitForSends(1));
    messenger->Shutdown();
    std::weak_ptr<HubMessenger> alive = messenger;
    messenger.reset();
    EXPECT_FALSE(alive.expired()) << "the stuck worker keeps its messenger";
    link->Release();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!alive.expired() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(alive.expired());
}

} // namespace
