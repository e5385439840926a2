#include "platform/sync/MutexObject.h"

#include "platform/sync/CurrentThread.h"

#include <algorithm>
#include <utility>

WaitableObject::Claim MutexObject::TryClaim(CurrentThread& self)
{
    if (m_owner == self.Id()) {
        ++m_depth;
        return Claim::Taken;
    }
    if (m_owner != 0 || !TakeAcrossProcesses())
        return Claim::NotReady;
    MakeOwner(self);
    return std::exchange(m_abandoned, false) ? Claim::TakenAbandoned : Claim::Taken;
}

void MutexObject::UndoClaim(CurrentThread& self, Claim claim)
{
    if (--m_depth > 0)
        return;
    m_abandoned = claim == Claim::TakenAbandoned;
    Free(self);
}

DWORD MutexObject::ReleaseOwnership(CurrentThread& self)
{
    if (m_owner != self.Id())
        return ERROR_NOT_OWNER;
    if (--m_depth == 0)
        Free(self);
    return ERROR_SUCCESS;
}

void MutexObject::Abandon()
{
    // The ending owner has already taken this mutex off its list.
    m_owner = 0;
    m_depth = 0;
    m_abandoned = true;
    GiveUpAcrossProcesses();
    WakeWaiters();
    KernelObject::Release();
}

bool MutexObject::TakeAcrossProcesses()
{
    return true;
}

void MutexObject::GiveUpAcrossProcesses()
{
}

void MutexObject::MakeOwner(CurrentThread& self)
{
    m_owner = self.Id();
    m_depth = 1;
    // Owning keeps the mutex alive, so that its owner can still release it, or
    // abandon it, after every handle was closed.
    AddRef();
    self.OwnedMutexes().push_back(this);
}

void MutexObject::Free(CurrentThread& owner)
{
    auto& owned = owner.OwnedMutexes();
    owned.erase(std::find(owned.begin(), owned.end(), this));
    m_owner = 0;
    GiveUpAcrossProcesses();
    WakeWaiters();
    KernelObject::Release();
}
