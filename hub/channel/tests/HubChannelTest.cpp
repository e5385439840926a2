#include "app/messenger/HubMessenger.h"
#include "core/ipc/ChannelIdentity.h"
#include "core/settings/tests/TempRegistry.h"
#include "core/threads/ThreadLib.h"
#include "hub/channel/VantixProcessManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace {

// This test program plays the running hub for the main program's sender.
constexpr char16_t kThisProgram[] = u"hub_channel_tests";

class MainProgramLink : public settingstest::TempRegistry {
protected:
    void SetUp() override
    {
        TempRegistry::SetUp();
        ASSERT_NE(ThreadLib::Initialize(31, 0), 0u);
        hub = std::make_shared<CVantixProcessManager>(MainProgramActions{
            [&] { std::lock_guard l(mutex); ++indexerStops; },
            [&](LONG code) { std::lock_guard l(mutex); codes.push_back(code); },
        });
        ASSERT_TRUE(hub->Init());
        ASSERT_TRUE(hub->Start());
    }
    void TearDown() override
    {
        hub->Stop();
        ThreadLib::Shutdown();
        TempRegistry::TearDown();
    }

    std::unique_ptr<CSenderProcessManager> MainSender(LONG ownNumber = kMainProgram.number)
    {
        auto sender = std::make_unique<CSenderProcessManager>(500);
        EXPECT_TRUE(sender->Init(kMainProgram.displayName, kHubProgram.displayName, kHubRegistryRoot, kThisProgram,
                                 ownNumber, kHubProgram.number));
        return sender;
    }

    std::shared_ptr<CVantixProcessManager> hub;
    std::mutex mutex;
    std::vector<LONG> codes;
    int indexerStops = 0;
};

TEST_F(MainProgramLink, TheMessengersCodesReachTheHubAndAStartStopsTheIndexer)
{
    auto messenger = std::make_shared<HubMessenger>(MainSender());
    ASSERT_TRUE(messenger->Start());
    for (LONG code : {MainToHub::kStarted, MainToHub::kOptionsChanged, MainToHub::kShuttingDown})
        messenger->Post(code);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    for (;;) {
        {
            std::lock_guard l(mutex);
            if (codes.size() == 3 || std::chrono::steady_clock::now() > deadline)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    messenger->Shutdown();
    std::lock_guard l(mutex);
    EXPECT_EQ(codes, (std::vector<LONG>{1, 4, 2}));
    EXPECT_EQ(indexerStops, 1);
}

TEST_F(MainProgramLink, OtherCodesAreNotHandledAndOtherSendersNotAnswered)
{
    auto main = MainSender();
    EXPECT_FALSE(main->SendMessage(3, false, nullptr, nullptr, 0));
    auto impostor = MainSender(kIndexerProgram.number);
    EXPECT_FALSE(impostor->SendMessage(1, false, nullptr, nullptr, 0));
    main->Close();
    impostor->Close();
    std::lock_guard l(mutex);
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(indexerStops, 0);
}

} // namespace
