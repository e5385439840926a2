#include "catalogue/data/DataManager.h"

#include "catalogue/entries/DirEntry.h"
#include "catalogue/folders/FolderRootRegistry.h"

CDataManager::CDataManager() = default;

CDataManager::~CDataManager()
{
    DestroyFolderRootRegistry();
}

void CDataManager::CreateFolderRootRegistry()
{
    if (m_folderRoots)
        return;
    // Held before it is filled: the releases of its own building come back to it.
    m_folderRoots = std::make_unique<CFolderRootRegistry>(this);
    m_folderRoots->Initialize();
}

void CDataManager::DestroyFolderRootRegistry()
{
    // The pointer is empty while the registry goes, so the releases of its
    // entries do not come back to it.
    m_folderRoots.reset();
}

DirEntryRefCountPtr CDataManager::GetDirEntryFromPath(const CString& path, const DirEntryRefCountPtr& parent)
{
    return m_folderRoots ? m_folderRoots->GetDirEntryFromPath(path, parent) : DirEntryRefCountPtr();
}

int CDataManager::BrowsePath(const CString& path, CDirRefTable& out, bool quiet)
{
    if (!m_folderRoots)
        return 0;
    const DirEntryRefCountPtr entry = GetDirEntryFromPath(path, {});
    if (!entry)
        return quiet ? 0 : 1;
    return entry->ListFolder(out, false);
}

RefCountPtr<CVirtualFolder> CDataManager::CreateFolderObject(const FolderObjectRequest& request)
{
    return m_folderRoots ? m_folderRoots->GetFolderForEntry(request) : RefCountPtr<CVirtualFolder>();
}

void CDataManager::ReleaseCachedEntry(CDirEntry* entry)
{
    if (m_folderRoots)
        m_folderRoots->OnEntryReleased(entry);
}
