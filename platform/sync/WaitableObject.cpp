#include "platform/sync/WaitableObject.h"

#include "platform/sync/CurrentThread.h"

#include <algorithm>

std::mutex& WaitableObject::StateMutex() noexcept
{
    // Never destroyed: threads may still wait while static objects go away.
    static std::mutex* const lock = new std::mutex;
    return *lock;
}

std::unique_lock<std::mutex> WaitableObject::LockState()
{
    return std::unique_lock<std::mutex>(StateMutex());
}

void WaitableObject::UndoClaim(CurrentThread&, Claim)
{
}

int WaitableObject::SignalFd() const noexcept
{
    return -1;
}

bool WaitableObject::ChangesUnseen() const noexcept
{
    return false;
}

void WaitableObject::AddWaiter(CurrentThread& waiter)
{
    m_waiters.push_back(&waiter);
}

void WaitableObject::RemoveWaiter(CurrentThread& waiter)
{
    const auto found = std::find(m_waiters.begin(), m_waiters.end(), &waiter);
    if (found != m_waiters.end())
        m_waiters.erase(found);
}

void WaitableObject::WakeWaiters() const noexcept
{
    for (const CurrentThread* waiter : m_waiters)
        waiter->Wake();
}
