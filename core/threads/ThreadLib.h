#pragma once
// The process-wide library through which every named worker thread is
// created, started, named, prioritised, paused, stopped and found by its id
// (the kernel's thread id), with synchronous thread-to-thread messages on
// which the request service is built. Results are 1 (or an id) on success
// and 0 on failure; every operation fails until Initialize and after Shutdown.
//
// A running thread is never suspended or killed from outside, because a
// thread stopped at a random point leaves locks held and state half changed.
// SuspendThread pauses a thread at its next library call until ResumeThread
// or KillThread; KillThread asks a thread to stop (its waits in the library
// return 0 and StopRequested turns true), waits for it for a while, and when
// it does not end in time reports it ended to everyone waiting for it and
// leaves it to finish on its own.

#include "platform/types/WinTypes.h"

#include <string_view>

namespace ThreadLib {

using ThreadFunction = DWORD (*)(void* user);

// What a thread passes to a send or receive: the other party's id, a code and
// a pointer to data that the library never copies or owns.
struct ThreadMessage {
    DWORD threadId = 0;
    LONG code = 0;
    void* data = nullptr;
};

enum ThreadState : DWORD {
    Ended = 0,
    Created = 1,
    Running = 2,
    Sending = 3,
    Receiving = 4,
    AwaitingReply = 5,
};

inline constexpr DWORD kDefaultBuckets = 1999;
// How long KillThread waits for a thread that was asked to stop.
inline constexpr DWORD kDefaultStopWaitMs = 5000;

// Registers the calling thread; its id, or 0 when the library is already
// initialised. The locale identifier chooses the messages' language
// elsewhere; threads keep the C numeric locale, so numbers written to files
// never take a comma.
DWORD Initialize(DWORD bucketCount, WORD locale);
DWORD Initialize(WORD locale);
// Forgets every thread. Threads that end from now on leave nothing to clean up.
DWORD Shutdown();

// The new thread waits until StartThread; its id, or 0. With catchExceptions
// an exception leaving the function is reported to the event log as
// "ThreadLib::Thread Exception::<name>" and the thread ends with code 0.
DWORD CreateThread(ThreadFunction function, void* user, BOOL catchExceptions);
DWORD CreateThreadEx(ThreadFunction function, void* user, DWORD stackKiB, BOOL catchExceptions);
// 1 when the thread was created and not yet started.
DWORD StartThread(DWORD id);
// Creates, names and starts a thread that reports its exceptions; its id, or 0
// when it could not be started, in which case it never runs the function and
// the caller still owns `user`.
DWORD StartNamedThread(ThreadFunction function, void* user, std::u16string_view name);

DWORD SuspendThread(DWORD id);
DWORD ResumeThread(DWORD id);
// 1 when the thread was known; it is then no longer known, whether it ended
// within waitMs or was left to finish on its own.
DWORD KillThread(DWORD id, DWORD waitMs = kDefaultStopWaitMs);
// Whether the calling thread was asked to stop.
bool StopRequested();

DWORD ThreadExists(DWORD id);
// The name appears in exception reports (and, shortened, in debuggers).
DWORD SetThreadName(DWORD id, std::u16string_view name);
// Levels 0 (lowest) to 4 (highest); 0 for another level, an unknown id or a
// thread that the library did not create.
DWORD SetThreadPriority(DWORD id, DWORD level);
DWORD GetThreadCount();
DWORD GetCurrentThreadId();
// For threads that the library did not create, while they use it.
DWORD AttachCurrentThread();
DWORD DetachCurrentThread();

// Sends and waits for the reply, which arrives in `message`. The result is
// the replying thread's id, or the caller's own id when the target ended
// before it replied; 0 when the target is unknown or the caller itself, on
// time-out, or when the caller is asked to stop.
DWORD SendThreadMessage(DWORD target, ThreadMessage& message, DWORD timeoutMs = INFINITE);
// Waits for the next sender (senders are received in the order they sent);
// the sender's id with its code and data in `message`, or 0.
DWORD ReceiveThreadMessage(ThreadMessage& message, DWORD timeoutMs = INFINITE);
// 1 when `sender` waited for the caller's reply and was woken with it.
DWORD ReplyThreadMessage(DWORD sender, const ThreadMessage& reply);
// Replies for a message that the thread `receiver` received.
DWORD ReplyThreadMessageFor(DWORD sender, DWORD receiver, const ThreadMessage& reply);

} // namespace ThreadLib
