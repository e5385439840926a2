#pragma once
// What the synchronisation layer keeps for each thread that uses it: the
// kernel's id of the thread, the descriptor that wakes the thread from a wait,
// and the mutexes that it owns, so that they can be handed on as abandoned
// when the thread ends without releasing them.

#include "platform/types/WinTypes.h"

#include <vector>

class MutexObject;

class CurrentThread {
public:
    static CurrentThread& Get();

    CurrentThread(const CurrentThread&) = delete;
    CurrentThread& operator=(const CurrentThread&) = delete;
    ~CurrentThread();

    DWORD Id() const noexcept { return m_id; }

    // The descriptor on which this thread sleeps in a wait; made on first use.
    // -1 with the last error set when it cannot be made.
    int WakeFd();
    // Called by another thread, with the wait lock held, to end this thread's sleep.
    void Wake() const noexcept;
    // Clears the wake-ups that arrived while the thread was awake.
    void DrainWakes() const noexcept;

    // Mutexes owned by this thread; changed only by this thread under the wait lock.
    std::vector<MutexObject*>& OwnedMutexes() noexcept { return m_ownedMutexes; }
    // Hands every mutex that this thread still owns to the next waiter as abandoned.
    void AbandonOwnedMutexes();

    // A forked child runs on as a new thread with its own id and wake descriptor.
    void AfterForkInChild() noexcept;

private:
    CurrentThread();

    DWORD m_id;
    int m_wakeFd = -1;
    std::vector<MutexObject*> m_ownedMutexes;
};
