#include "catalogue/entries/DirEntryURL.h"

#include "catalogue/assets/Asset.h"
#include "catalogue/folders/VirtualFolder.h"

namespace {

constexpr LONG kNone = -1;

} // namespace

CDirEntryURL::CDirEntryURL(const CString& url)
    : CDirEntry(RefCountPtr<CAsset>(), nullptr, DirEntryRefCountPtr(), nullptr, 0, 0, nullptr), m_url(url)
{
}

void CDirEntryURL::GetPath(CString* path, int /*follow*/)
{
    *path = m_url;
}

void CDirEntryURL::GetFileName(CString* name, int /*follow*/)
{
    *name = m_url;
}

void CDirEntryURL::GetDisplayName(CString* name)
{
    *name = m_url;
}

void CDirEntryURL::SetPath(const CString& /*path*/) {}

void CDirEntryURL::Rename(const CString& /*newName*/, const CString& /*newPath*/, PidlPtr /*newPidl*/) {}

void CDirEntryURL::SetDisplayName(const CString& /*name*/) {}

void CDirEntryURL::SetParent(const DirEntryRefCountPtr& /*parent*/) {}

PidlPtr CDirEntryURL::GetPidl(int /*follow*/)
{
    return {};
}

int CDirEntryURL::CopyPidl(PidlPtr* /*pidl*/)
{
    return 0;
}

std::optional<ShellFolder> CDirEntryURL::GetShellFolder()
{
    return std::nullopt;
}

BOOL CDirEntryURL::IsNavigable()
{
    return FALSE;
}

// Shown among the files of a folder, never opened as one.
int CDirEntryURL::GetFolderKind()
{
    return FolderKind::FileFolder;
}

BOOL CDirEntryURL::GetMetadataValue(int /*field*/, MetadataValue* /*value*/, int /*mode*/, int /*resolve*/)
{
    return FALSE;
}

void CDirEntryURL::DumpToDebugger() {}

bool CDirEntryURL::GetSortOrder(LONG* order, int /*mode*/)
{
    *order = kNone;
    return false;
}

LONG CDirEntryURL::GetCategoryPosition()
{
    return kNone;
}

LONG CDirEntryURL::GetCollectionPosition()
{
    return kNone;
}

LONG CDirEntryURL::GetAssetUniqueID()
{
    return kNone;
}

bool CDirEntryURL::GetCatalogModifiedTime(SYSTEMTIME* time, int /*mode*/)
{
    *time = SYSTEMTIME{};
    return false;
}
