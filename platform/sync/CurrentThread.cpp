#include "platform/sync/CurrentThread.h"

#include "platform/sync/LastError.h"
#include "platform/sync/MutexObject.h"
#include "platform/sync/WaitableObject.h"

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

thread_local CurrentThread* t_current = nullptr;

// A fork copies the forking thread only. The child must not inherit a held
// state lock, the parent's thread id or the parent's wake descriptor (which
// the parent keeps using).
void RegisterForkHandlers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        pthread_atfork([] { WaitableObject::StateMutex().lock(); },
                       [] { WaitableObject::StateMutex().unlock(); },
                       [] {
                           WaitableObject::StateMutex().unlock();
                           if (t_current != nullptr)
                               t_current->AfterForkInChild();
                       });
    });
}

} // namespace

CurrentThread& CurrentThread::Get()
{
    thread_local CurrentThread current;
    return current;
}

CurrentThread::CurrentThread() : m_id(static_cast<DWORD>(gettid()))
{
    RegisterForkHandlers();
    t_current = this;
}

CurrentThread::~CurrentThread()
{
    AbandonOwnedMutexes();
    t_current = nullptr;
    if (m_wakeFd >= 0)
        close(m_wakeFd);
}

void CurrentThread::AfterForkInChild() noexcept
{
    m_id = static_cast<DWORD>(gettid());
    if (m_wakeFd >= 0)
        close(m_wakeFd);
    m_wakeFd = -1;
}

int CurrentThread::WakeFd()
{
    if (m_wakeFd < 0) {
        m_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (m_wakeFd < 0)
            SetLastErrorFromErrno(errno);
    }
    return m_wakeFd;
}

void CurrentThread::Wake() const noexcept
{
    const std::uint64_t one = 1;
    // A full counter already wakes the thread, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = write(m_wakeFd, &one, sizeof one);
}

void CurrentThread::DrainWakes() const noexcept
{
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = read(m_wakeFd, &count, sizeof count);
}

void CurrentThread::AbandonOwnedMutexes()
{
    auto lock = WaitableObject::LockState();
    std::vector<MutexObject*> owned;
    owned.swap(m_ownedMutexes);
    for (MutexObject* mutex : owned)
        mutex->Abandon();
}
