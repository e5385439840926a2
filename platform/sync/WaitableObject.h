#pragma once
// Base of every object that the wait functions accept. All waitable state of
// the process changes under one lock, so that taking all of several objects,
// or the one signal of an auto-reset object, is a single step that no other
// waiter can see half done. A waiting thread registers with each object it
// waits for and sleeps on its own wake descriptor (and on the descriptors of
// objects that are signalled by one); whoever signals an object wakes the
// registered waiters, which then try again under the lock.

#include "platform/sync/LastError.h"
#include "platform/types/Handle.h"

#include <mutex>
#include <vector>

class CurrentThread;

class WaitableObject : public KernelObject {
public:
    enum class Claim {
        NotReady,
        Taken,
        TakenAbandoned, // a mutex whose owner ended without releasing it
        Failed,         // the object cannot be waited for; the last error says why
    };

    static std::unique_lock<std::mutex> LockState();
    static std::mutex& StateMutex() noexcept;

    // The following run with the state lock held.

    // Takes the object for the calling thread when it is signalled (consuming
    // the signal where the object's kind says so).
    virtual Claim TryClaim(CurrentThread& self) = 0;
    // Gives back what TryClaim took, when a wait for all objects cannot complete.
    virtual void UndoClaim(CurrentThread& self, Claim claim);
    // A descriptor whose readability signals the object, or -1.
    virtual int SignalFd() const noexcept;
    // True when another process changes the object, so that nothing in this
    // process wakes its waiters: they look again at short intervals.
    virtual bool ChangesUnseen() const noexcept;

    void AddWaiter(CurrentThread& waiter);
    void RemoveWaiter(CurrentThread& waiter);

protected:
    ~WaitableObject() override = default;
    // Call with the state lock held after the object may have become signalled.
    void WakeWaiters() const noexcept;

private:
    std::vector<CurrentThread*> m_waiters;
};

// The object behind a handle when it is of kind T; otherwise null, with the
// last error set to ERROR_INVALID_HANDLE.
template <typename T>
T* HandleAs(HANDLE handle)
{
    T* object = (handle == nullptr || handle == INVALID_HANDLE_VALUE) ? nullptr : dynamic_cast<T*>(handle);
    if (object == nullptr)
        SetLastError(ERROR_INVALID_HANDLE);
    return object;
}
