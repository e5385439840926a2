#include "core/threads/tests/ThreadTestSupport.h"

#include <atomic>
#include <future>
#include <vector>

namespace {

using namespace threadtest;
using ThreadLib::ThreadMessage;

class ThreadMessageTest : public LibraryTest {};

// Sends one message with the code to the target; the result and the reply
// land in the given slots.
DWORD StartSender(DWORD target, LONG code, std::atomic<DWORD>& result, std::atomic<LONG>& replyCode)
{
    return StartThread([target, code, &result, &replyCode] {
        ThreadMessage message;
        message.code = code;
        result = ThreadLib::SendThreadMessage(target, message);
        replyCode = message.code;
        return DWORD{0};
    });
}

TEST_F(ThreadMessageTest, ReceiverGetsSendersInSendOrderAndRepliesReachEach)
{
    std::atomic<DWORD> result1{1}, result2{1};
    std::atomic<LONG> reply1{0}, reply2{0};
    const DWORD sender1 = StartSender(m_mainId, 11, result1, reply1);
    ASSERT_TRUE(WaitUntilAsleep(sender1));
    const DWORD sender2 = StartSender(m_mainId, 22, result2, reply2);
    ASSERT_TRUE(WaitUntilAsleep(sender2));

    ThreadMessage first, second;
    EXPECT_EQ(ThreadLib::ReceiveThreadMessage(first), sender1);
    EXPECT_EQ(first.code, 11);
    EXPECT_EQ(ThreadLib::ReceiveThreadMessage(second), sender2);
    EXPECT_EQ(second.code, 22);

    ThreadMessage reply;
    reply.code = 102;
    EXPECT_EQ(ThreadLib::ReplyThreadMessage(sender2, reply), 1u);
    reply.code = 101;
    EXPECT_EQ(ThreadLib::ReplyThreadMessage(sender1, reply), 1u);
    EXPECT_EQ(ThreadLib::ReplyThreadMessage(sender1, reply), 0u) << "answered already";
    ASSERT_TRUE(WaitUntilGone(sender1));
    ASSERT_TRUE(WaitUntilGone(sender2));
    EXPECT_EQ(result1, m_mainId) << "a reply returns the replier's id";
    EXPECT_EQ(reply1, 101);
    EXPECT_EQ(reply2, 102);
}

TEST_F(ThreadMessageTest, MessageHandedToAWaitingReceiver)
{
    std::promise<DWORD> received;
    const DWORD receiver = StartThread([&] {
        ThreadMessage message;
        const DWORD sender = ThreadLib::ReceiveThreadMessage(message);
        ThreadMessage reply;
        reply.code = message.code * 2;
        reply.data = message.data;
        ThreadLib::ReplyThreadMessage(sender, reply);
        received.set_value(sender);
        return DWORD{0};
    });
    LetOthersRun();
    int payload = 0;
    ThreadMessage message;
    message.code = 21;
    message.data = &payload;
    EXPECT_EQ(ThreadLib::SendThreadMessage(receiver, message), receiver);
    EXPECT_EQ(message.code, 42);
    EXPECT_EQ(message.data, &payload) << "data travels by pointer";
    EXPECT_EQ(received.get_future().get(), m_mainId);
}

TEST_F(ThreadMessageTest, TimedOutSendLeavesNothingQueued)
{
    std::promise<void> release;
    std::atomic<DWORD> pendingAfterTimeout{1};
    const DWORD target = StartThread([&, go = release.get_future().share()] {
        go.wait();
        ThreadMessage message;
        pendingAfterTimeout = ThreadLib::ReceiveThreadMessage(message, 0);
        return DWORD{0};
    });
    ThreadMessage message;
    EXPECT_EQ(ThreadLib::SendThreadMessage(target, message, 10), 0u);
    release.set_value();
    ASSERT_TRUE(WaitUntilGone(target));
    EXPECT_EQ(pendingAfterTimeout, 0u) << "the timed-out sender left the pending list";

    ThreadMessage none;
    EXPECT_EQ(ThreadLib::ReceiveThreadMessage(none, 10), 0u) << "a receive times out too";
}

TEST_F(ThreadMessageTest, ReplyForAMessageNotReceivedIsRefused)
{
    std::atomic<DWORD> result{1};
    std::atomic<LONG> reply{0};
    std::promise<void> release;
    const DWORD target = StartThread([go = release.get_future().share()] {
        go.wait();
        return DWORD{0};
    });
    const DWORD sender = StartSender(target, 5, result, reply);
    ASSERT_TRUE(WaitUntilAsleep(sender));
    EXPECT_EQ(ThreadLib::ReplyThreadMessage(sender, ThreadMessage()), 0u) << "not sent to this thread";
    EXPECT_EQ(ThreadLib::ReplyThreadMessageFor(sender, target, ThreadMessage()), 0u) << "not received yet";
    LetOthersRun();
    EXPECT_EQ(ThreadLib::ThreadExists(sender), 1u) << "the sender still waits";
    release.set_value();
    ASSERT_TRUE(WaitUntilGone(sender));
    EXPECT_EQ(result, sender) << "the target's end wakes the sender with its own id";
}

TEST_F(ThreadMessageTest, SendingToOneselfOrToAnUnknownThreadIsRefused)
{
    ThreadMessage message;
    EXPECT_EQ(ThreadLib::SendThreadMessage(m_mainId, message), 0u);
    EXPECT_EQ(ThreadLib::SendThreadMessage(m_mainId + 1000000, message), 0u);
}

TEST_F(ThreadMessageTest, KillingAStuckTargetWakesEveryWaitingSender)
{
    std::promise<void> received, release;
    const DWORD target = StartThread([&, go = release.get_future().share()] {
        ThreadMessage message;
        ThreadLib::ReceiveThreadMessage(message);
        received.set_value();
        go.wait(); // stuck outside the library: only giving up on it helps
        return DWORD{0};
    });
    std::atomic<DWORD> result1{0}, result2{0};
    std::atomic<LONG> reply1{0}, reply2{0};
    const DWORD awaitingReply = StartSender(target, 1, result1, reply1);
    received.get_future().wait();
    const DWORD pending = StartSender(target, 2, result2, reply2);
    ASSERT_TRUE(WaitUntilAsleep(pending));

    EXPECT_EQ(ThreadLib::KillThread(target, 50), 1u);
    EXPECT_EQ(ThreadLib::ThreadExists(target), 0u) << "given up on and forgotten";
    ASSERT_TRUE(WaitUntilGone(awaitingReply));
    ASSERT_TRUE(WaitUntilGone(pending));
    EXPECT_EQ(result1, awaitingReply);
    EXPECT_EQ(result2, pending);
    release.set_value();
    LetOthersRun();
    EXPECT_EQ(ThreadLib::GetThreadCount(), 1u);
}

TEST_F(ThreadMessageTest, KillingABlockedReceiverEndsIt)
{
    std::atomic<DWORD> received{1};
    std::atomic<bool> stopSeen{false};
    const DWORD receiver = StartThread([&] {
        ThreadMessage message;
        received = ThreadLib::ReceiveThreadMessage(message);
        stopSeen = ThreadLib::StopRequested();
        return DWORD{0};
    });
    LetOthersRun();
    EXPECT_FALSE(ThreadLib::StopRequested());
    EXPECT_EQ(ThreadLib::KillThread(receiver), 1u);
    EXPECT_EQ(received, 0u);
    EXPECT_TRUE(stopSeen);
    EXPECT_EQ(ThreadLib::ThreadExists(receiver), 0u);
}

TEST_F(ThreadMessageTest, PausedThreadSendsNothingUntilResumed)
{
    std::promise<void> release;
    const DWORD sender = CreateThread([&, go = release.get_future().share()] {
        go.wait();
        ThreadMessage message;
        ThreadLib::SendThreadMessage(m_mainId, message);
        return DWORD{0};
    });
    EXPECT_EQ(ThreadLib::SuspendThread(sender), 1u);
    ThreadLib::StartThread(sender);
    release.set_value();

    ThreadMessage message;
    EXPECT_EQ(ThreadLib::ReceiveThreadMessage(message, 100), 0u);
    EXPECT_EQ(ThreadLib::ResumeThread(sender), 1u);
    EXPECT_EQ(ThreadLib::ReceiveThreadMessage(message), sender);
    ThreadLib::ReplyThreadMessage(sender, message);
    ASSERT_TRUE(WaitUntilGone(sender));
}

TEST_F(ThreadMessageTest, KillingAPausedThreadEndsIt)
{
    std::atomic<DWORD> result{1};
    std::promise<void> release;
    const DWORD sender = StartThread([&, go = release.get_future().share()] {
        go.wait();
        ThreadMessage message;
        result = ThreadLib::SendThreadMessage(m_mainId, message);
        return DWORD{0};
    });
    ThreadLib::SuspendThread(sender);
    release.set_value();
    LetOthersRun();
    EXPECT_EQ(ThreadLib::KillThread(sender), 1u);
    EXPECT_EQ(result, 0u);
}

} // namespace
