#include "catalogue/folders/VirtualFolder.h"

#include "catalogue/assets/Asset.h"
#include "catalogue/assets/AssetPaths.h"
#include "catalogue/data/CatalogAccess.h"
#include "catalogue/data/DataManager.h"
#include "catalogue/entries/DirEntry.h"
#include "catalogue/folders/FolderRootRegistry.h"
#include "core/path/PathStrings.h"
#include "platform/fs/FileAttributes.h"
#include "plugins/images/Image.h"

namespace {

// The name of a root's own record in its folder tree.
constexpr const WCHAR* kRootRecordName = u"/";
// Roots of media that are not mounted are named "<Unmounted [...]>"; their
// folders all share the root's record.
constexpr WCHAR kPlaceholderMark = u'<';

} // namespace

CVirtualFolder::CVirtualFolder(CDataManager* dataManager, int kind, bool rootFlag)
    : m_dataManager(dataManager), m_kind(kind), m_rootFlag(rootFlag)
{
    InitializeCriticalSection(&m_lock);
}

CVirtualFolder::~CVirtualFolder()
{
    DeleteCriticalSection(&m_lock);
}

void CVirtualFolder::SetPath(const CString&) {}

void CVirtualFolder::Rename(const CString&) {}

bool CVirtualFolder::GetFolderID(const CString& rootPath, const CString& relativePath, const BYTE* pidl,
                                 const DirEntryRefCountPtr& parent, LONG* folderId, bool create)
{
    LONGLONG id = 0;
    if (LoadFolderRecord(rootPath, relativePath, pidl, parent, &id, create) == 0)
        return false;
    *folderId = static_cast<LONG>(id);
    return true;
}

LONG CVirtualFolder::GetFolderIDValue() const
{
    CriticalSectionLock lock(const_cast<CRITICAL_SECTION&>(m_lock));
    return static_cast<LONG>(m_record.folderId);
}

bool CVirtualFolder::IsItemFolder(const BYTE*, const CString& path)
{
    const DWORD attributes = GetFileAttributesW(path.GetString());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CVirtualFolder::PathExists(const CString& path)
{
    return GetFileAttributesW(path.GetString()) != INVALID_FILE_ATTRIBUTES;
}

bool CVirtualFolder::IsCatalogDisabled(const DirEntryRefCountPtr& parent, const RefCountPtr<CAsset>& asset,
                                       const BYTE* pidl, int)
{
    return IsExcluded(parent, asset, pidl, false);
}

std::unique_ptr<Image> CVirtualFolder::OpenImageFromEntry(const DirEntryRefCountPtr& item, int mode)
{
    if (!item)
        return nullptr;
    CString path;
    item->GetPath(&path);
    return OpenImageFromFile(path, mode);
}

std::unique_ptr<Image> CVirtualFolder::OpenImageFromFile(const CString& path, int mode)
{
    return Image::ConstructFromFile(path, mode);
}

bool CVirtualFolder::HasSubfolders(const DirEntryRefCountPtr&, bool, bool, bool)
{
    return false;
}

LONGLONG CVirtualFolder::GetRootID(const CString& rootPath, const CString& relativePath, const BYTE* pidl,
                                   bool create)
{
    CriticalSectionLock lock(m_lock);
    if (!m_rootIdPending.load(std::memory_order_relaxed))
        return m_record.rootId;
    bool trusted = false;
    const LONGLONG rootId = m_dataManager != nullptr ? m_dataManager->GetFolderRootID(rootPath, relativePath, pidl,
                                                                                      m_kind, create, &trusted)
                                                     : 0;
    m_record.rootId = rootId;
    m_trustedFs.store(trusted, std::memory_order_relaxed);
    if (rootId != 0 || create)
        m_rootIdPending.store(false, std::memory_order_relaxed);
    return rootId;
}

int CVirtualFolder::LoadFolderRecord(const CString& rootPath, const CString& relativePath, const BYTE* pidl,
                                     const DirEntryRefCountPtr& parent, LONGLONG* folderId, bool create)
{
    CriticalSectionLock lock(m_lock);
    if (m_recordPending) {
        const LONGLONG rootId = GetRootID(rootPath, relativePath, pidl, create);
        if (rootId == 0) {
            m_recordPending = !create;
        } else {
            CCatalogAccess* catalog = m_dataManager->GetCatalogAccess();
            if (catalog == nullptr)
                return 0;
            // A folder's record names only itself; its parent's record, made
            // first, places it in the root's tree.
            const bool ownRecord = !rootPath.IsEmpty() && rootPath.GetAt(0) == kPlaceholderMark;
            const bool isRoot = ownRecord || relativePath.IsEmpty();
            CString name = kRootRecordName;
            LONGLONG parentId = 0;
            if (!isRoot) {
                const CString fullPath = JoinRootPath(rootPath, relativePath);
                CString parentPath;
                GetParentFolder(fullPath.GetString(), parentPath);
                name = FileNameOf(fullPath);
                const DirEntryRefCountPtr parentEntry = m_dataManager->GetDirEntryFromPath(parentPath, {});
                LONG id = 0;
                if (!parentEntry || !parentEntry->GetFolderID(&id, create) || id == 0)
                    return 0;
                parentId = id;
            }
            const bool excluded = create && (m_record.exclusion != FolderExclusion::Inherit
                                                 ? m_record.exclusion == FolderExclusion::Excluded
                                                 : parent && parent->IsCatalogDisabled(0, TRUE));
            if (!catalog->AddFolder(rootId, parentId, name, create, excluded, m_record))
                return 0;
            // A look-up that found nothing is no final answer: a later call
            // with create must still add the record.
            m_recordPending = m_record.folderId == 0 && !create;
        }
    }
    *folderId = m_record.folderId;
    return 1;
}

bool CVirtualFolder::IsExcluded(const DirEntryRefCountPtr& parent, const RefCountPtr<CAsset>& asset,
                                const BYTE* pidl, bool cachedOnly)
{
    CriticalSectionLock lock(m_lock);
    if (!cachedOnly && m_record.exclusion == FolderExclusion::Inherit && asset) {
        LONGLONG folderId = 0;
        LoadFolderRecord(asset->GetRootPath(), asset->GetRelativePath(), pidl, parent, &folderId, false);
        if (m_record.exclusion == FolderExclusion::Inherit) {
            // Remembered in memory only: the catalogue keeps what the user set.
            m_record.exclusion = parent && parent->IsCatalogDisabled(0, TRUE) ? FolderExclusion::Excluded
                                                                                : FolderExclusion::Included;
        }
    }
    return m_record.exclusion == FolderExclusion::Excluded;
}

bool CVirtualFolder::SetExcluded(const CString& path, bool on)
{
    CCatalogAccess* catalog = m_dataManager != nullptr ? m_dataManager->GetCatalogAccess() : nullptr;
    {
        CriticalSectionLock lock(m_lock);
        if (catalog == nullptr || !catalog->SetFolderExcluded(m_record.folderId, on))
            return false;
    }
    SetExcludedState(on);
    if (CFolderRootRegistry* registry = m_dataManager->GetFolderRootRegistry()) {
        CString rootPart = path;
        if (StripToRoot(rootPart)) {
            CString rest = path.Mid(rootPart.GetLength());
            SetTrailingBackslash(rest, false);
            registry->RefreshExclusion(rootPart, rest, on);
        }
    }
    return true;
}

int CVirtualFolder::SetExcludedState(bool on)
{
    CriticalSectionLock lock(m_lock);
    m_record.exclusion = on ? FolderExclusion::Excluded : FolderExclusion::Included;
    return on ? 1 : -1;
}

CDBFolderRec CVirtualFolder::CopyRecord()
{
    CriticalSectionLock lock(m_lock);
    return m_record;
}

bool CVirtualFolder::ChangeRecord(const std::function<void(CDBFolderRec&)>& change)
{
    CCatalogAccess* catalog = m_dataManager != nullptr ? m_dataManager->GetCatalogAccess() : nullptr;
    CriticalSectionLock lock(m_lock);
    if (m_record.folderId == 0 || catalog == nullptr || !catalog->GetFolder(m_record.folderId, m_record))
        return false;
    change(m_record);
    return catalog->UpdateFolder(m_record);
}

bool CVirtualFolder::SetFolderTypeFlag(bool on)
{
    return ChangeRecord([on](CDBFolderRec& record) {
        record.folderType = on ? (record.folderType | 1) : (record.folderType & ~1);
    });
}

bool CVirtualFolder::GetFolderTypeFlag()
{
    CriticalSectionLock lock(m_lock);
    return (m_record.folderType & 1) != 0;
}

bool CVirtualFolder::GetFolderViewSort(LONG* sortKey, int* reversed)
{
    bool found = false;
    {
        CriticalSectionLock lock(m_lock);
        if (m_record.folderId != 0) {
            *sortKey = m_record.sort;
            *reversed = m_record.sortReversed;
            found = true;
        }
    }
    if (*sortKey < 2) {
        *sortKey = -1;
        *reversed = 0;
        return false;
    }
    return found;
}

bool CVirtualFolder::SetFolderViewSort(LONG sortKey, bool reversed)
{
    return ChangeRecord([sortKey, reversed](CDBFolderRec& record) {
        record.sortReversed = reversed ? 1 : 0;
        record.sort = sortKey == -1 ? 0 : sortKey;
    });
}
