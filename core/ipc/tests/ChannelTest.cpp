#include "core/ipc/ChannelIdentity.h"
#include "core/ipc/PayloadRecords.h"
#include "core/ipc/PeerProcesses.h"
#include "core/ipc/ReceiverProcessManager.h"
#include "core/ipc/SenderProcessManager.h"
#include "core/ipc/tests/ChannelTestSupport.h"
#include "core/settings/RegSettings.h"
#include "core/threads/ThreadLib.h"

#include <gmock/gmock.h>

#include <condition_variable>
#include <set>
#include <sstream>
#include <thread>

using namespace channeltest;
using settingstest::KeyExists;
using settingstest::RawValue;

namespace {

const std::u16string kIndexerToHub =
    BuildChannelKeyPath(kHubRegistryRoot, kIndexerProgram.displayName, kHubProgram.displayName);

struct LogLine {
    LONG code;
    LONG stamp;
    std::size_t payloadBytes;
};

std::vector<LogLine> Parse(const std::vector<std::string>& lines)
{
    std::vector<LogLine> parsed;
    for (const auto& line : lines) {
        std::istringstream in(line);
        LogLine entry{};
        in >> entry.code >> entry.stamp >> entry.payloadBytes;
        parsed.push_back(entry);
    }
    return parsed;
}

class Channel : public ChannelTest {
protected:
    // The indexer's sender to the hub, whose end the peer program plays.
    std::unique_ptr<CSenderProcessManager> IndexerSender(const char16_t* peerExe, DWORD tryTimeoutMs,
                                                         LONG ownNumber = kIndexerProgram.number)
    {
        auto sender = std::make_unique<CSenderProcessManager>(tryTimeoutMs);
        EXPECT_TRUE(sender->Init(kIndexerProgram.displayName, kHubProgram.displayName, kHubRegistryRoot, peerExe,
                                 ownNumber, kHubProgram.number));
        return sender;
    }
};

TEST_F(Channel, ThePeersStatusDecidesTheResultAndOnlyATimeOutIsRetried)
{
    StartPeer();
    auto sender = IndexerSender(u"core_ipc_peer", CSenderProcessManager::kTryTimeoutMs);
    struct Case {
        LONG code;
        bool accepted;
    };
    const std::vector<Case> cases = {{7, true}, {1, false}, {99, false}, {2, true}};
    for (const auto& c : cases)
        EXPECT_EQ(sender->SendMessage(c.code, false, nullptr, nullptr, 0), c.accepted) << "code " << c.code;
    const auto log = Parse(PeerLog());
    ASSERT_EQ(log.size(), cases.size()) << "every message was handled once";
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(log[i].code, cases[i].code);
    sender->Close();
}

TEST_F(Channel, ARequestIsStoredAsHeaderAndPayloadInTheMailbox)
{
    StartPeer();
    auto sender = IndexerSender(u"core_ipc_peer", CSenderProcessManager::kTryTimeoutMs);
    CheckRecord check;
    check.firstCount = 3;
    const auto payload = check.Serialize();
    ASSERT_TRUE(sender->SendMessage(14, false, nullptr, payload.data(), static_cast<DWORD>(payload.size())));
    const auto log = Parse(PeerLog());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].payloadBytes, 40u);

    const LONG stamp = log[0].stamp;
    std::vector<BYTE> expected = {2, 0, 0, 0, 14, 0, 0, 0, 0, 0, 0, 0};
    for (int shift = 0; shift < 32; shift += 8)
        expected.push_back(static_cast<BYTE>(static_cast<DWORD>(stamp) >> shift));
    expected.insert(expected.end(), {40, 0, 0, 0});
    expected.insert(expected.end(), payload.begin(), payload.end());
    DWORD type = 0;
    EXPECT_EQ(RawValue(HKEY_CURRENT_USER, kIndexerToHub + u"\\SUBSEND", u"DATA", &type), expected);
    EXPECT_EQ(type, REG_BINARY);
    const auto reply = RawValue(HKEY_CURRENT_USER, kIndexerToHub + u"\\SUBREPLY", u"DATA");
    EXPECT_EQ(reply, ProcessMessage({3, 14, 1, stamp, {}}).Serialize());
    sender->Close();
}

TEST_F(Channel, ALateReplyToAnEarlierTryIsRejectedAndTheNextTryAnswered)
{
    // The late answer always misses the first try's 600 ms; the second try
    // then has half a second to spare, enough on a busy or sanitized machine.
    StartPeer({u"late", u"700"});
    auto sender = IndexerSender(u"core_ipc_peer", 600);
    EXPECT_TRUE(sender->SendMessage(7, false, nullptr, nullptr, 0));
    const auto log = Parse(PeerLog());
    ASSERT_GE(log.size(), 2u);
    std::set<LONG> stamps;
    for (const auto& line : log)
        stamps.insert(line.stamp);
    EXPECT_EQ(stamps.size(), log.size()) << "each try carries its own stamp";
    sender->Close();
}

TEST_F(Channel, AnUnexpectedSenderGetsNoReplyAtAll)
{
    StartPeer();
    auto sender = IndexerSender(u"core_ipc_peer", 300, 5);
    EXPECT_FALSE(sender->SendMessage(7, false, nullptr, nullptr, 0));
    EXPECT_TRUE(PeerLog().empty());
    LSTATUS status;
    RawValue(HKEY_CURRENT_USER, kIndexerToHub + u"\\SUBREPLY", u"DATA", nullptr, &status);
    EXPECT_EQ(status, static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
    sender->Close();
}

// The only test that starts and stops the peer by its program name, so that
// parallel test runs never find each other's peers.
TEST_F(Channel, AnAbsentPeerIsLaunchedOnDemandAndStoppedByKill)
{
    if (FindProcessByExeName(u"core_ipc_launched") != 0)
        GTEST_SKIP() << "another run of these tests from this build owns the launched peer now";
    auto sender = IndexerSender(u"core_ipc_launched", 1000);
    EXPECT_FALSE(sender->SendMessage(7, false, nullptr, nullptr, 0));
    LSTATUS status;
    RawValue(HKEY_CURRENT_USER, kIndexerToHub + u"\\SUBSEND", u"DATA", nullptr, &status);
    EXPECT_EQ(status, static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND)) << "nothing is written for an absent peer";

    EXPECT_TRUE(sender->SendMessage(7, true, nullptr, nullptr, 0));
    EXPECT_NE(FindProcessByExeName(u"core_ipc_launched"), 0u);
    EXPECT_TRUE(sender->StopPeer());
    EXPECT_TRUE(WaitUntil([] { return FindProcessByExeName(u"core_ipc_launched") == 0; }));
    sender->Close();
}

TEST_F(Channel, AStopFlagEndsASendWithoutWaitingForItsTries)
{
    StartPeer();
    auto sender = IndexerSender(u"core_ipc_peer", 60'000, 5);
    std::atomic<bool> stop{false};
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        stop = true;
    });
    EXPECT_FALSE(sender->SendMessage(7, false, &stop, nullptr, 0)) << "returns instead of waiting a minute";
    stopper.join();
    sender->Close();
}

class Mailbox : public ChannelTest {};

TEST_F(Mailbox, OnlyTheNewestOfTwoBlocksIsDelivered)
{
    ProcessMailbox receiving;
    ASSERT_TRUE(receiving.Open(ProcessMailbox::ReceivingSide, HKEY_CURRENT_USER, kIndexerToHub));
    RegSettings request(HKEY_CURRENT_USER, receiving.RequestKeyPath().c_str());
    const std::vector<BYTE> first = {1, 1}, second = {2, 2, 2};
    ASSERT_EQ(request.WriteBinary(u"DATA", first.data(), 2), ERROR_SUCCESS);
    ASSERT_EQ(request.WriteBinary(u"DATA", second.data(), 3), ERROR_SUCCESS);
    // Lets the watcher see both writes before anything is taken.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::vector<BYTE> block;
    ASSERT_TRUE(receiving.WaitForData(block, 5000));
    EXPECT_EQ(block, second);
    EXPECT_FALSE(receiving.WaitForData(block, 200)) << "one signal for both writes";
}

TEST_F(Mailbox, ABlockStoredBeforeOpeningIsNeverDelivered)
{
    ASSERT_EQ(settingstest::PutRawValue(HKEY_CURRENT_USER, kIndexerToHub + u"\\SUBSEND", u"DATA", REG_BINARY, {9}),
              ERROR_SUCCESS);
    ProcessMailbox receiving;
    ASSERT_TRUE(receiving.Open(ProcessMailbox::ReceivingSide, HKEY_CURRENT_USER, kIndexerToHub));
    std::vector<BYTE> block;
    EXPECT_FALSE(receiving.WaitForData(block, 300));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kIndexerToHub + u"\\SUBREPLY")) << "both sub-keys exist once open";
}

TEST_F(Mailbox, ClosingWakesAWaiter)
{
    auto receiving = std::make_unique<ProcessMailbox>();
    ASSERT_TRUE(receiving->Open(ProcessMailbox::ReceivingSide, HKEY_CURRENT_USER, kIndexerToHub));
    std::atomic<bool> returned{false};
    std::thread waiter([&] {
        std::vector<BYTE> block;
        EXPECT_FALSE(receiving->WaitForData(block, INFINITE));
        returned = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    receiving->Close();
    waiter.join();
    EXPECT_TRUE(returned);
}

// A receiver whose handler blocks until released.
class StuckReceiver : public CReceiverProcessManager {
public:
    bool HandleData(const BYTE*, std::size_t, std::vector<BYTE>&) override
    {
        std::unique_lock lock(mutex);
        entered = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
        return false;
    }
    void Release()
    {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool released = false;
};

TEST_F(Mailbox, AReceiverStuckInItsHandlerIsLeftRunningAndKeptAlive)
{
    const DWORD threads = ThreadLib::GetThreadCount();
    auto receiver = std::make_shared<StuckReceiver>();
    ASSERT_TRUE(receiver->Init(kIndexerProgram.exeName, kIndexerProgram.displayName, kHubProgram.exeName,
                               kHubProgram.displayName, 2, 3, HKEY_CURRENT_USER, kHubRegistryRoot));
    ASSERT_TRUE(receiver->Start());
    ASSERT_EQ(settingstest::PutRawValue(HKEY_CURRENT_USER, kIndexerToHub + u"\\SUBSEND", u"DATA", REG_BINARY,
                                        ProcessMessage{2, 7, 0, 1, {}}.Serialize()),
              ERROR_SUCCESS);
    {
        std::unique_lock lock(receiver->mutex);
        ASSERT_TRUE(receiver->changed.wait_for(lock, std::chrono::seconds(10), [&] { return receiver->entered; }));
    }
    receiver->Stop();
    EXPECT_EQ(ThreadLib::GetThreadCount(), threads) << "the stuck thread counts as ended";
    std::weak_ptr<StuckReceiver> alive = receiver;
    StuckReceiver* raw = receiver.get();
    receiver.reset();
    EXPECT_FALSE(alive.expired()) << "the abandoned thread still holds its receiver";
    raw->Release();
    EXPECT_TRUE(WaitUntil([&] { return alive.expired(); }));
}

TEST_F(Mailbox, AReceiverNotOwnedBySharedPointerDoesNotStart)
{
    CReceiverProcessManager receiver;
    ASSERT_TRUE(receiver.Init(kIndexerProgram.exeName, kIndexerProgram.displayName, kHubProgram.exeName,
                              kHubProgram.displayName, 2, 3, HKEY_CURRENT_USER, kHubRegistryRoot));
    EXPECT_FALSE(receiver.Start());
    receiver.Stop();
}

} // namespace
