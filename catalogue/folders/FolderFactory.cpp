// The registry's folder objects: one per folder path, kept in the folder
// cache of the path's root and shared by every entry of the path.

#include "catalogue/assets/Asset.h"
#include "catalogue/data/DataManager.h"
#include "catalogue/entries/DirEntry.h"
#include "catalogue/folders/FileFolder.h"
#include "catalogue/folders/FolderRootRegistry.h"
#include "catalogue/folders/NullFolder.h"
#include "catalogue/folders/RootFolder.h"
#include "catalogue/folders/RootInfo.h"
#include "core/path/PathStrings.h"
#include "core/shell/ItemIdList.h"

RefCountPtr<CVirtualFolder> CFolderRootRegistry::GetFolderForEntry(const FolderObjectRequest& request)
{
    CString rootPart = request.rootPath;
    SetTrailingBackslash(rootPart, false);
    CRootInfo* root = nullptr;
    {
        CriticalSectionLock lock(GetEntryHandleLock());
        root = FindRoot(rootPart);
        if (root == nullptr)
            return {};
        if (request.relativePath.IsEmpty()) {
            if (!root->rootFolder)
                root->rootFolder = MakeRootFolder(request);
            return root->rootFolder;
        }
    }
    // Asked before the cache's lock: it may make the parent's folder here.
    const int parentKind = request.parent ? request.parent->GetFolderKind() : FolderKind::None;
    return root->folderCache.GetFolder(request.relativePath, [&] { return MakeFolder(request, parentKind); });
}

RefCountPtr<CVirtualFolder> CFolderRootRegistry::MakeRootFolder(const FolderObjectRequest& request)
{
    if (request.rootKind == RootCode::Top)
        return RefCountPtr<CVirtualFolder>(new CRootFolder(m_owner));
    return RefCountPtr<CVirtualFolder>(new CFileFolder(m_owner, true));
}

RefCountPtr<CVirtualFolder> CFolderRootRegistry::MakeFolder(const FolderObjectRequest& request, int parentKind)
{
    if (request.rootKind == RootCode::Top)
        return RefCountPtr<CVirtualFolder>(new CRootFolder(m_owner));
    // Archive folders are not made here yet: an archive file has no folder.
    if (request.isArchiveFile || parentKind == FolderKind::Archive)
        return {};
    if (!request.parent)
        return RefCountPtr<CVirtualFolder>(new CFileFolder(m_owner, false));
    switch (parentKind) {
    case FolderKind::FileFolder:
        if (PidlSize(request.pidl) != 0)
            return RefCountPtr<CVirtualFolder>(new CFileFolder(m_owner, false));
        return RefCountPtr<CVirtualFolder>(new CNullFolder(m_owner));
    case FolderKind::Null:
        return RefCountPtr<CVirtualFolder>(new CNullFolder(m_owner));
    default:
        return RefCountPtr<CVirtualFolder>(new CFileFolder(m_owner, false));
    }
}

void CFolderRootRegistry::RefreshExclusion(const CString& rootPath, const CString& relativePath, bool on)
{
    CString rootPart = rootPath;
    SetTrailingBackslash(rootPart, false);
    CRootInfo* root = nullptr;
    std::vector<RefCountPtr<CAsset>> assets;
    {
        CriticalSectionLock lock(GetEntryHandleLock());
        root = FindRoot(rootPart);
        if (root == nullptr)
            return;
        if (on) {
            assets = root->entryCache.AssetsAtAndBelow(relativePath);
            if (relativePath.IsEmpty())
                assets.push_back(root->rootAsset);
        }
    }
    root->folderCache.SetExcludedState(relativePath, on);
    // What the catalogue knew of excluded items no longer holds; the assets
    // take their own locks, outside the entry lock.
    for (const RefCountPtr<CAsset>& asset : assets)
        asset->ResetCatalogState();
}
