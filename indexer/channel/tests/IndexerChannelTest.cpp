#include "core/ipc/ChannelIdentity.h"
#include "core/ipc/PeerProcesses.h"
#include "core/settings/tests/TempRegistry.h"
#include "core/threads/ThreadLib.h"
#include "hub/channel/ImageCrawlerProcessManager.h"
#include "indexer/channel/HubRProcessManager.h"
#include "indexer/channel/IndexerHubSender.h"
#include "platform/fs/FileTime.h"

#include <gtest/gtest.h>

#include <mutex>

using settingstest::RawValue;

namespace {

// Both programs' ends live in this test program, which therefore stands in
// for the running hub and indexer when the senders look for their peer.
constexpr char16_t kThisProgram[] = u"indexer_channel_tests";

const std::u16string kHubToIndexer =
    BuildChannelKeyPath(kHubRegistryRoot, kHubProgram.displayName, kIndexerProgram.displayName);

std::vector<BYTE> GoodFolder()
{
    FolderRecord folder;
    folder.itemList = {6, 0, 'h', 'o', 'm', 'e', 0, 0};
    folder.includeSubfolders = 1;
    return folder.Serialize();
}

class IndexerLinks : public settingstest::TempRegistry {
protected:
    void SetUp() override
    {
        TempRegistry::SetUp();
        ASSERT_NE(ThreadLib::Initialize(31, 0), 0u);
    }
    void TearDown() override
    {
        ThreadLib::Shutdown();
        TempRegistry::TearDown();
    }

    // The status of the last reply written into the hub → indexer mailbox.
    LONG LastReplyStatus()
    {
        const auto reply = RawValue(HKEY_CURRENT_USER, kHubToIndexer + u"\\SUBREPLY", u"DATA");
        const auto parsed = ProcessMessage::Parse(reply.data(), reply.size());
        return parsed ? parsed->status : -1;
    }

    std::mutex mutex;
    std::vector<FolderRecord> scans;
    std::vector<CheckRecord> checks;
    int closeRequests = 0;
};

TEST_F(IndexerLinks, TheIndexerChecksEveryHubRequestBeforeTakingIt)
{
    auto indexer = std::make_shared<CHubRProcessManager>(HubRequestActions{
        [&] { std::lock_guard l(mutex); ++closeRequests; },
        [&](const FolderRecord& f) { std::lock_guard l(mutex); scans.push_back(f); },
        [&](const CheckRecord& c) { std::lock_guard l(mutex); checks.push_back(c); },
    });
    ASSERT_TRUE(indexer->Init());
    ASSERT_TRUE(indexer->Start());
    CSenderProcessManager hub;
    ASSERT_TRUE(hub.Init(kHubProgram.displayName, kIndexerProgram.displayName, kHubRegistryRoot, kThisProgram,
                         kHubProgram.number, kIndexerProgram.number));

    std::vector<BYTE> folder56(56, 0);
    std::vector<BYTE> badList = GoodFolder();
    badList[0] = 40;
    struct Case {
        const char* what;
        LONG code;
        std::vector<BYTE> payload;
        LONG status;
    };
    const std::vector<Case> cases = {
        {"stop", HubToIndexer::kStop, {}, 1},
        {"scan", HubToIndexer::kScanFolder, GoodFolder(), 1},
        {"scan without a folder", HubToIndexer::kScanFolder, folder56, 2},
        {"scan with a broken item list", HubToIndexer::kScanFolder, badList, 2},
        {"acknowledge, payload ignored", HubToIndexer::kAcknowledge, {1, 2, 3}, 1},
        {"check", HubToIndexer::kCheckCatalogue, std::vector<BYTE>(40, 0), 1},
        {"check one byte long", HubToIndexer::kCheckCatalogue, std::vector<BYTE>(41, 0), 2},
        {"unknown code", 12, {}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hub.SendMessage(c.code, false, nullptr, c.payload.data(), static_cast<DWORD>(c.payload.size())),
                  c.status == 1)
            << c.what;
        EXPECT_EQ(LastReplyStatus(), c.status) << c.what;
    }
    indexer->Stop();
    hub.Close();
    EXPECT_EQ(closeRequests, 1);
    ASSERT_EQ(scans.size(), 1u);
    EXPECT_EQ(scans[0].includeSubfolders, 1u);
    EXPECT_EQ(checks.size(), 1u);
}

TEST_F(IndexerLinks, AnotherSenderThanTheHubIsNotAnswered)
{
    auto indexer = std::make_shared<CHubRProcessManager>(HubRequestActions{});
    ASSERT_TRUE(indexer->Init());
    ASSERT_TRUE(indexer->Start());
    CSenderProcessManager impostor(200);
    ASSERT_TRUE(impostor.Init(kHubProgram.displayName, kIndexerProgram.displayName, kHubRegistryRoot, kThisProgram,
                              kMainProgram.number, kIndexerProgram.number));
    EXPECT_FALSE(impostor.SendMessage(HubToIndexer::kStop, false, nullptr, nullptr, 0));
    EXPECT_EQ(LastReplyStatus(), -1);
    indexer->Stop();
    impostor.Close();
}

class HubSide : public IndexerLinks {
protected:
    std::shared_ptr<CImageCrawlerProcessManager> StartHub(std::function<bool()> mayRun)
    {
        auto hub = std::make_shared<CImageCrawlerProcessManager>(IndexerLinkActions{
            std::move(mayRun),
            [&](LONG code, const std::vector<BYTE>& payload) {
                std::lock_guard l(mutex);
                reports.emplace_back(code, payload);
            },
        });
        EXPECT_TRUE(hub->Init(kThisProgram));
        EXPECT_TRUE(hub->Start());
        return hub;
    }
    std::vector<std::pair<LONG, std::vector<BYTE>>> reports;
};

TEST_F(HubSide, TheIndexerMayNotRunWhileTheMainProgramRuns)
{
    // This test program plays the running main program.
    auto hub = StartHub([] { return FindProcessByExeName(kThisProgram) == 0; });
    IndexerHubSender indexer(nullptr);
    ASSERT_TRUE(indexer.Init(kThisProgram));
    EXPECT_FALSE(indexer.SendStarted());
    EXPECT_TRUE(indexer.SendExiting());
    hub->Close();
    indexer.Close();
    ASSERT_EQ(reports.size(), 1u) << "the refused start is not reported";
    EXPECT_EQ(reports[0].first, IndexerToHub::kExiting);
}

TEST_F(HubSide, ReportsWithRecordsReachTheHubAndLifeSignsAreTimed)
{
    auto hub = StartHub([] { return true; });
    IndexerHubSender indexer(nullptr);
    ASSERT_TRUE(indexer.Init(kThisProgram));
    SYSTEMTIME now;
    GetSystemTime(&now);
    EXPECT_TRUE(hub->IsIndexerAlive(now)) << "no life sign yet";

    EXPECT_TRUE(indexer.SendStarted());
    FolderRecord folder;
    folder.itemList = {0, 0};
    EXPECT_TRUE(indexer.SendScanFinished(folder));
    EXPECT_TRUE(indexer.SendCheckResult(CheckRecord{}));
    EXPECT_TRUE(indexer.SendAlive());
    FolderRecord broken;
    broken.itemList = {9};
    EXPECT_FALSE(indexer.SendFolderUnusable(broken));

    GetSystemTime(&now);
    EXPECT_TRUE(hub->IsIndexerAlive(now));
    FILETIME later;
    SystemTimeToFileTime(&now, &later);
    ULONGLONG ticks = (ULONGLONG(later.dwHighDateTime) << 32 | later.dwLowDateTime) + 3 * 600'000'000ull;
    later = {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME threeMinutesOn;
    FileTimeToSystemTime(&later, &threeMinutesOn);
    EXPECT_FALSE(hub->IsIndexerAlive(threeMinutesOn));

    hub->Close();
    indexer.Close();
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[2].first, IndexerToHub::kCheckResult);
    const auto check = CheckRecord::Parse(reports[2].second.data(), reports[2].second.size());
    ASSERT_TRUE(check);
    EXPECT_NE(check->checkTime.wYear, 0) << "the indexer stamps its check time";
}

TEST_F(HubSide, TheHubsRequestsReachTheIndexer)
{
    auto hub = StartHub([] { return true; });
    auto indexer = std::make_shared<CHubRProcessManager>(HubRequestActions{
        nullptr,
        [&](const FolderRecord& f) { std::lock_guard l(mutex); scans.push_back(f); },
        [&](const CheckRecord& c) { std::lock_guard l(mutex); checks.push_back(c); },
    });
    ASSERT_TRUE(indexer->Init());
    ASSERT_TRUE(indexer->Start());
    FolderRecord folder;
    folder.itemList = {0, 0};
    EXPECT_TRUE(hub->SendScan(folder));
    EXPECT_TRUE(hub->SendCheck(CheckRecord{}));
    indexer->Stop();
    hub->Close();
    ASSERT_EQ(scans.size(), 1u);
    EXPECT_NE(scans[0].requestTime.wYear, 0) << "the hub stamps the request time";
    EXPECT_EQ(checks.size(), 1u);
}

} // namespace
