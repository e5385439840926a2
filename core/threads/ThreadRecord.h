#pragma once
// What the thread library knows about one thread. Records are shared: the
// table holds one reference while the thread is known, the thread's own entry
// routine another while it runs, and a sender one to its target, so a thread
// that was given up on still has its record until it really ends. Every field
// is guarded by the library's lock.

#include "core/records/PtrList.h"
#include "core/threads/ThreadLib.h"
#include "platform/types/Handle.h"

#include <condition_variable>
#include <memory>
#include <string>

struct ThreadRecord {
    ThreadRecord() = default;
    ThreadRecord(const ThreadRecord&) = delete;
    ThreadRecord& operator=(const ThreadRecord&) = delete;
    ~ThreadRecord() { CloseHandle(handle); }

    DWORD id = 0;
    // The library's reference to the thread; null for threads it did not create.
    HANDLE handle = nullptr;
    ThreadLib::ThreadState state = ThreadLib::Running;
    bool registered = false;
    std::u16string name;
    bool catchExceptions = true;
    ThreadLib::ThreadFunction function = nullptr;
    void* user = nullptr;

    // Where the thread sleeps in a send or receive; `woken` says that a
    // partner (or the end of its target) has answered it.
    std::condition_variable wake;
    bool woken = false;
    bool stopRequested = false;
    bool pauseRequested = false;

    // Senders not yet received, oldest first, and senders received but not
    // yet answered. A sender leaves these lists itself when it gives up.
    PtrList<ThreadRecord> pendingSenders;
    PtrList<ThreadRecord> awaitingReply;
    ThreadLib::ThreadMessage* current = nullptr;
    std::shared_ptr<ThreadRecord> target;
};
