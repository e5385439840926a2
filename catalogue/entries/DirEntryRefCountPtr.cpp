#include "catalogue/entries/DirEntryRefCountPtr.h"

#include "catalogue/data/DataManager.h"
#include "catalogue/entries/DirEntry.h"

#include <utility>

CRITICAL_SECTION& GetEntryHandleLock() noexcept
{
    // Never deleted: handles are released by static tables at exit too.
    static CRITICAL_SECTION* const lock = [] {
        auto* section = new CRITICAL_SECTION;
        InitializeCriticalSection(section);
        return section;
    }();
    return *lock;
}

DirEntryRefCountPtr::DirEntryRefCountPtr(CDirEntry* entry) noexcept
{
    Attach(entry);
}

DirEntryRefCountPtr::DirEntryRefCountPtr(const DirEntryRefCountPtr& other) noexcept
{
    Attach(other.m_entry);
}

DirEntryRefCountPtr::DirEntryRefCountPtr(DirEntryRefCountPtr&& other) noexcept
    : m_entry(std::exchange(other.m_entry, nullptr))
{
}

DirEntryRefCountPtr& DirEntryRefCountPtr::operator=(const DirEntryRefCountPtr& other) noexcept
{
    if (m_entry != other.m_entry)
        Attach(other.m_entry);
    return *this;
}

DirEntryRefCountPtr& DirEntryRefCountPtr::operator=(DirEntryRefCountPtr&& other) noexcept
{
    if (this != &other) {
        Release();
        m_entry = std::exchange(other.m_entry, nullptr);
    }
    return *this;
}

void DirEntryRefCountPtr::Attach(CDirEntry* entry) noexcept
{
    // Taken before the old one goes, so attaching the entry already held
    // never drops it on the way.
    if (entry != nullptr)
        entry->m_refCount.fetch_add(1, std::memory_order_relaxed);
    Release();
    m_entry = entry;
}

void DirEntryRefCountPtr::Release() noexcept
{
    CDirEntry* const entry = std::exchange(m_entry, nullptr);
    if (entry == nullptr)
        return;
    // Counts above two fall without the lock: no holder can be the last but
    // one afterwards. Falls from two or one happen only inside the lock, so
    // while it is held the entry outlives the registry's drop.
    LONG count = entry->m_refCount.load(std::memory_order_relaxed);
    while (count > 2) {
        if (entry->m_refCount.compare_exchange_weak(count, count - 1, std::memory_order_acq_rel))
            return;
    }
    CriticalSectionLock lock(GetEntryHandleLock());
    const LONG left = entry->m_refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 1) {
        if (CDataManager* dataManager = entry->GetDataManager())
            dataManager->ReleaseCachedEntry(entry);
    } else if (left == 0) {
        delete entry;
    }
}
