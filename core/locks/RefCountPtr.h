#pragma once
// The system's reference-counted pointer: every copy shares one block holding
// the object, the count and a critical section, so that the holders of one
// object (the option groups above all) can also serialise their access to it
// through RefCountPtrLock. The last release deletes the object and the block.

#include "platform/sync/CriticalSection.h"
#include "platform/types/WinTypes.h"

#include <atomic>
#include <utility>

template <class T>
class CRefCountRep {
public:
    explicit CRefCountRep(T* object) : m_object(object) { InitializeCriticalSection(&m_section); }
    ~CRefCountRep()
    {
        delete m_object;
        DeleteCriticalSection(&m_section);
    }
    CRefCountRep(const CRefCountRep&) = delete;
    CRefCountRep& operator=(const CRefCountRep&) = delete;

    void AddRef() noexcept { m_count.fetch_add(1, std::memory_order_relaxed); }
    // True when this was the last reference.
    bool Release() noexcept { return m_count.fetch_sub(1, std::memory_order_acq_rel) == 1; }
    LONG Count() const noexcept { return m_count.load(std::memory_order_relaxed); }
    T* Object() const noexcept { return m_object; }
    CRITICAL_SECTION& Section() noexcept { return m_section; }

private:
    T* m_object;
    std::atomic<LONG> m_count{1};
    CRITICAL_SECTION m_section;
};

template <class T, class Rep = CRefCountRep<T>>
class RefCountPtr {
public:
    RefCountPtr() = default;
    // Takes ownership of object; a null object gives an empty pointer.
    explicit RefCountPtr(T* object) : m_rep(object != nullptr ? new Rep(object) : nullptr) {}
    RefCountPtr(const RefCountPtr& other) noexcept : m_rep(other.m_rep)
    {
        if (m_rep != nullptr)
            m_rep->AddRef();
    }
    RefCountPtr(RefCountPtr&& other) noexcept : m_rep(std::exchange(other.m_rep, nullptr)) {}
    RefCountPtr& operator=(RefCountPtr other) noexcept
    {
        std::swap(m_rep, other.m_rep);
        return *this;
    }
    ~RefCountPtr() { Reset(); }

    void Reset() noexcept
    {
        if (m_rep != nullptr && m_rep->Release())
            delete m_rep;
        m_rep = nullptr;
    }

    T* Get() const noexcept { return m_rep != nullptr ? m_rep->Object() : nullptr; }
    T* operator->() const noexcept { return Get(); }
    T& operator*() const noexcept { return *Get(); }
    explicit operator bool() const noexcept { return m_rep != nullptr; }
    LONG UseCount() const noexcept { return m_rep != nullptr ? m_rep->Count() : 0; }
    Rep* GetRep() const noexcept { return m_rep; }

private:
    Rep* m_rep = nullptr;
};
