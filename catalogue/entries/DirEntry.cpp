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

int CDirEntry::GetUniqueID()
{
    return 0;
}

BOOL CDirEntry::IsFolder(int, int, int)
{
    return FALSE;
}

void CDirEntry::GetPath(CString* out, int)
{
    if (out != nullptr)
        out->Empty();
}

BOOL CDirEntry::GetFileSize(double*, int)
{
    return FALSE;
}

void CDirEntry::GetParent(DirEntryRefCountPtr* out, int)
{
    if (out != nullptr)
        out->Reset();
}

BOOL CDirEntry::IsSameEntry(DirEntryRefCountPtr other)
{
    return other && other->GetUniqueID() == GetUniqueID();
}

BOOL CDirEntry::IsSameAsset(DirEntryRefCountPtr)
{
    return FALSE;
}

BOOL CDirEntry::Exists(int, int)
{
    return FALSE;
}

BOOL CDirEntry::IsLink()
{
    return FALSE;
}

void CDirEntry::GetLinkTarget(DirEntryRefCountPtr* out, int, int)
{
    if (out != nullptr)
        out->Reset();
}

LONG CDirEntry::GetAssetID(int)
{
    return GetAssetID();
}

BOOL CDirEntry::SetCaption(const CString&, int, int)
{
    return FALSE;
}
