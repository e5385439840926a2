#include "catalogue/entries/DirEntry.h"

void CDirEntry::AddRef() noexcept
{
    m_refCount.fetch_add(1, std::memory_order_relaxed);
}

void CDirEntry::Release() noexcept
{
    // The last holder must see every write the other holders made.
    if (m_refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}
