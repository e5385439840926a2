#pragma once
// The one handle type for waitable and closable objects (threads, events,
// semaphores, mutexes, files, file mappings, change notifications). Each layer
// derives its objects from KernelObject; CloseHandle drops one reference, so an
// object that is still in use elsewhere (a running thread, a pending wait) lives
// on until its last reference goes.

#include "platform/types/WinTypes.h"

#include <atomic>

class KernelObject {
public:
    KernelObject() = default;
    KernelObject(const KernelObject&) = delete;
    KernelObject& operator=(const KernelObject&) = delete;

    void AddRef() noexcept { m_refs.fetch_add(1, std::memory_order_relaxed); }
    void Release() noexcept
    {
        if (m_refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

protected:
    virtual ~KernelObject() = default;

private:
    std::atomic<int> m_refs{1};
};

using HANDLE = KernelObject*;
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~std::uintptr_t{0});

// Drops the caller's reference; false for a null or invalid handle.
inline BOOL CloseHandle(HANDLE h) noexcept
{
    if (h == nullptr || h == INVALID_HANDLE_VALUE)
        return FALSE;
    h->Release();
    return TRUE;
}
