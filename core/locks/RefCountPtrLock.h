#pragma once
// Locked access to an object shared through a RefCountPtr: the first Get
// enters the shared block's critical section and the lock object leaves it
// when it goes, so a caller works on the object for the lock's whole scope.
//
// The lock keeps its own reference, so the object cannot be deleted under
// it even when every other holder lets go meanwhile.

#include "core/locks/RefCountPtr.h"

template <class T, class Rep = CRefCountRep<T>>
class RefCountPtrLock {
public:
    explicit RefCountPtrLock(const RefCountPtr<T, Rep>& pointer) : m_pointer(pointer) {}
    ~RefCountPtrLock()
    {
        if (m_held)
            LeaveCriticalSection(&m_pointer.GetRep()->Section());
    }
    RefCountPtrLock(const RefCountPtrLock&) = delete;
    RefCountPtrLock& operator=(const RefCountPtrLock&) = delete;

    // The guarded object (null for an empty pointer); enters the section once
    // however often it is called.
    T* Get()
    {
        if (!m_held && m_pointer) {
            EnterCriticalSection(&m_pointer.GetRep()->Section());
            m_held = true;
        }
        return m_pointer.Get();
    }
    T* operator->() { return Get(); }
    bool IsHeld() const noexcept { return m_held; }

private:
    RefCountPtr<T, Rep> m_pointer;
    bool m_held = false;
};
