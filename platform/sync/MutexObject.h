#pragma once
// A mutex owned by one thread at a time, which may take it again while it
// owns it (each take needs its release). When the owner ends without releasing
// it, the next thread to take it is told that it was abandoned.

#include "platform/sync/WaitableObject.h"

class MutexObject : public WaitableObject {
public:
    Claim TryClaim(CurrentThread& self) override;
    void UndoClaim(CurrentThread& self, Claim claim) override;

    // With the state lock held. ERROR_SUCCESS, or ERROR_NOT_OWNER when the
    // caller does not own the mutex.
    DWORD ReleaseOwnership(CurrentThread& self);
    // With the state lock held, by the ending owner.
    void Abandon();

protected:
    // A named mutex is also held against other processes while a thread of
    // this one owns it.
    virtual bool TakeAcrossProcesses();
    virtual void GiveUpAcrossProcesses();

private:
    void MakeOwner(CurrentThread& self);
    void Free(CurrentThread& owner);

    DWORD m_owner = 0;
    ULONG m_depth = 0;
    bool m_abandoned = false;
};
