#include "catalogue/entries/DirEntryRefCountPtr.h"

#include "catalogue/entries/DirEntry.h"

#include <utility>

DirEntryRefCountPtr::DirEntryRefCountPtr(CDirEntry* entry) noexcept : m_entry(entry)
{
    if (m_entry != nullptr)
        m_entry->AddRef();
}

DirEntryRefCountPtr::DirEntryRefCountPtr(const DirEntryRefCountPtr& other) noexcept
    : DirEntryRefCountPtr(other.m_entry)
{
}

DirEntryRefCountPtr::DirEntryRefCountPtr(DirEntryRefCountPtr&& other) noexcept
    : m_entry(std::exchange(other.m_entry, nullptr))
{
}

DirEntryRefCountPtr& DirEntryRefCountPtr::operator=(DirEntryRefCountPtr other) noexcept
{
    std::swap(m_entry, other.m_entry);
    return *this;
}

void DirEntryRefCountPtr::Reset() noexcept
{
    if (CDirEntry* entry = std::exchange(m_entry, nullptr))
        entry->Release();
}
