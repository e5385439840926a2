// Synchronous messages between library threads. A sender either hands its
// message straight to a receiver that waits for one, or queues itself in the
// target's pending senders; either way it sleeps until a reply, the target's
// end, its time-out or a stop request. Everything happens under the
// library's lock, so a message is handed over exactly once.

#include "core/threads/ThreadLib.h"

#include "core/threads/ThreadLibState.h"
#include "platform/sync/Thread.h"

#include <chrono>

namespace ThreadLib {

using namespace detail;

namespace {

void CopyMessage(ThreadMessage& to, const ThreadMessage& from)
{
    to.threadId = from.threadId;
    to.code = from.code;
    to.data = from.data;
}

// True when a partner answered; false on time-out or a stop request.
bool SleepUntilAnswered(Lock& lock, ThreadRecord& self, DWORD timeoutMs)
{
    const auto answered = [&self] { return self.woken || self.stopRequested; };
    if (timeoutMs == INFINITE)
        self.wake.wait(lock, answered);
    else
        self.wake.wait_for(lock, std::chrono::milliseconds(timeoutMs), answered);
    return self.woken;
}

// A paused thread stays here until it is resumed; false when it is asked to
// stop instead.
bool WaitWhilePaused(Lock& lock, ThreadRecord& self)
{
    self.wake.wait(lock, [&self] { return !self.pauseRequested || self.stopRequested; });
    return !self.stopRequested;
}

// Queues the sender with the target, or hands the message over when the
// target waits in a receive. False when memory ran out.
bool Post(ThreadRecord& self, ThreadRecord& target, const ThreadMessage& message)
{
    if (target.state == Receiving && target.current != nullptr) {
        if (!target.awaitingReply.PushBack(&self))
            return false;
        CopyMessage(*target.current, message);
        target.state = Running;
        target.woken = true;
        target.wake.notify_all();
        self.state = AwaitingReply;
        return true;
    }
    if (!target.pendingSenders.PushBack(&self))
        return false;
    self.state = Sending;
    return true;
}

// Takes the oldest pending sender's message; its id, or 0.
DWORD TakePending(ThreadRecord& self, ThreadMessage& message)
{
    ThreadRecord* sender = *self.pendingSenders.PopFront();
    if (sender->state != Sending || sender->target.get() != &self || sender->current == nullptr)
        return 0;
    if (!self.awaitingReply.PushBack(sender)) {
        // Tell the sender that its message will never be received.
        sender->woken = true;
        sender->wake.notify_all();
        return 0;
    }
    CopyMessage(message, *sender->current);
    sender->state = AwaitingReply;
    return sender->id;
}

} // namespace

DWORD SendThreadMessage(DWORD targetId, ThreadMessage& message, DWORD timeoutMs)
{
    Lock lock(TheState().lock);
    const auto self = FindSelf();
    const auto target = TheState().table.Find(targetId);
    // Sending to oneself would wait for a receive that can never come.
    if (!self || !target || target == self || target->state == Ended)
        return 0;
    if (!WaitWhilePaused(lock, *self) || !target->registered)
        return 0;

    message.threadId = self->id;
    self->current = &message;
    self->target = target;
    self->woken = false;
    DWORD result = 0;
    if (Post(*self, *target, message)) {
        if (SleepUntilAnswered(lock, *self, timeoutMs)) {
            result = message.threadId;
        } else {
            target->pendingSenders.Remove(self.get());
            target->awaitingReply.Remove(self.get());
        }
    }
    self->state = Running;
    self->target.reset();
    self->current = nullptr;
    return result;
}

DWORD ReceiveThreadMessage(ThreadMessage& message, DWORD timeoutMs)
{
    Lock lock(TheState().lock);
    const auto self = FindSelf();
    if (!self || !WaitWhilePaused(lock, *self))
        return 0;
    message = ThreadMessage();
    if (!self->pendingSenders.IsEmpty())
        return TakePending(*self, message);

    self->current = &message;
    self->state = Receiving;
    self->woken = false;
    const bool received = SleepUntilAnswered(lock, *self, timeoutMs);
    self->state = Running;
    self->current = nullptr;
    return received ? message.threadId : 0;
}

DWORD ReplyThreadMessage(DWORD sender, const ThreadMessage& reply)
{
    return ReplyThreadMessageFor(sender, ::GetCurrentThreadId(), reply);
}

DWORD ReplyThreadMessageFor(DWORD senderId, DWORD receiverId, const ThreadMessage& reply)
{
    Lock lock(TheState().lock);
    const auto sender = TheState().table.Find(senderId);
    const auto receiver = TheState().table.Find(receiverId);
    if (!sender || !receiver || sender->target != receiver || sender->state != AwaitingReply ||
        sender->current == nullptr || !receiver->awaitingReply.Remove(sender.get()))
        return 0;
    sender->current->threadId = ::GetCurrentThreadId();
    sender->current->code = reply.code;
    sender->current->data = reply.data;
    sender->woken = true;
    sender->wake.notify_all();
    return 1;
}

} // namespace ThreadLib
