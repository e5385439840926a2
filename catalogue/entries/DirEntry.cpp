#include "catalogue/entries/DirEntry.h"

#include "catalogue/assets/Asset.h"
#include "catalogue/data/DataManager.h"
#include "catalogue/data/MetadataFieldDefs.h"
#include "catalogue/data/MetadataValue.h"
#include "catalogue/folders/VirtualFolder.h"
#include "plugins/images/Image.h"

#include <utility>

namespace {

std::atomic<LONG> g_lastUniqueId{0};

// The metadata field of the display name.
constexpr int kDisplayNameField = 4;

// Root kinds whose items are never kept out of the catalogue.
bool IsAlwaysCatalogued(int rootKind)
{
    return rootKind == 2 || rootKind == 3 || rootKind == 15 || rootKind == 16;
}

} // namespace

CDirEntry::CDirEntry(RefCountPtr<CAsset> asset, const BYTE* pidl, DirEntryRefCountPtr parent,
                     CDataManager* dataManager, int tag, int rootKind, CRITICAL_SECTION* pidlLock)
    : m_dataManager(dataManager),
      m_uniqueId(g_lastUniqueId.fetch_add(1, std::memory_order_relaxed) + 1),
      m_tag(tag),
      m_rootKind(rootKind),
      m_asset(std::move(asset)),
      m_parent(std::move(parent)),
      m_pidlLock(pidlLock != nullptr ? pidlLock : &m_csOwnPidl)
{
    InitializeCriticalSection(&m_csName);
    InitializeCriticalSection(&m_csMembers);
    InitializeCriticalSection(&m_csOwnPidl);
    if (PidlSize(pidl) != 0) {
        m_pidl = ClonePidl(pidl);
        m_pidlStale.Set(false);
    }
    if (m_asset)
        m_asset->SetOwnerEntry(this, false);
}

CDirEntry::CDirEntry(RefCountPtr<CAsset> asset, const BYTE* pidl, DirEntryRefCountPtr parent,
                     CDataManager* dataManager, CRITICAL_SECTION* pidlLock)
    : CDirEntry(std::move(asset), pidl, parent, dataManager, parent ? parent->GetTag() : 0, 0, pidlLock)
{
}

CDirEntry::~CDirEntry()
{
    m_folder.Reset();
    m_parent.Release();
    DeleteCriticalSection(&m_csOwnPidl);
    DeleteCriticalSection(&m_csMembers);
    DeleteCriticalSection(&m_csName);
}

DirEntryRefCountPtr CDirEntry::GetParent(int follow)
{
    if (const DirEntryRefCountPtr target = FollowLink(follow))
        return target->GetParent(0);
    CriticalSectionLock lock(m_csMembers);
    return m_parent;
}

DirEntryRefCountPtr CDirEntry::FollowLink(int follow, int resolve)
{
    if (follow == 0 || !IsLink())
        return {};
    DirEntryRefCountPtr target;
    GetLinkTarget(&target, FALSE, resolve == 0);
    return target;
}

void CDirEntry::SetParent(const DirEntryRefCountPtr& parent)
{
    DirEntryRefCountPtr previous = parent;
    {
        // The old parent is let go after the member lock, which is innermost.
        CriticalSectionLock lock(m_csMembers);
        std::swap(m_parent, previous);
    }
    if (m_asset)
        m_asset->SetParent(parent);
}

void CDirEntry::GetPath(CString* path, int follow)
{
    if (follow != 0 && IsLink()) {
        // An unresolved shortcut has no path to follow to.
        DirEntryRefCountPtr target;
        GetLinkTarget(&target, FALSE, FALSE);
        if (target)
            target->GetPath(path, 0);
        else
            path->Empty();
        return;
    }
    *path = m_asset ? m_asset->GetPath() : CString();
}

void CDirEntry::GetRelativePath(CString* path)
{
    *path = m_asset ? m_asset->GetRelativePath() : CString();
}

void CDirEntry::GetRootPath(CString* path)
{
    *path = m_asset ? m_asset->GetRootPath() : CString();
}

void CDirEntry::GetFileName(CString* name, int follow)
{
    if (const DirEntryRefCountPtr target = FollowLink(follow)) {
        target->GetFileName(name, 0);
        return;
    }
    *name = m_asset ? m_asset->GetFileName() : CString();
}

LONG CDirEntry::GetAssetID(int mode)
{
    if (const DirEntryRefCountPtr target = FollowLink(1))
        return target->GetAssetID(mode);
    if (!m_asset)
        return 0;
    // A folder binds its own record through its folder identifier; mode 0
    // never makes a folder object.
    if (mode != 0 && EnsureFolder()) {
        LONG folderId = 0;
        GetFolderID(&folderId, mode == 2);
        return m_asset->GetAssetID(0);
    }
    return m_asset->GetAssetID(mode);
}

BOOL CDirEntry::IsFolder(int mode, int follow, int resolve)
{
    if (const DirEntryRefCountPtr target = FollowLink(follow, resolve))
        return target->IsFolder(mode, 0, resolve);
    if (follow != 0 && resolve == 0 && IsLink())
        return FALSE;
    return m_asset && m_asset->IsFolder(mode == 1);
}

BOOL CDirEntry::IsLink()
{
    return m_asset && m_asset->IsLink();
}

BOOL CDirEntry::IsShellLibrary()
{
    if (const DirEntryRefCountPtr target = FollowLink(1))
        return target->IsShellLibrary();
    return m_asset && m_asset->IsShellLibrary();
}

CDBAssetRec* CDirEntry::LockAsset()
{
    return m_asset ? m_asset->LockRecord() : nullptr;
}

void CDirEntry::UnlockAsset()
{
    if (m_asset)
        m_asset->UnlockRecord();
}

RefCountPtr<CVirtualFolder> CDirEntry::GetFolder()
{
    if (!EnsureFolder())
        return {};
    CriticalSectionLock lock(m_csMembers);
    return m_folder;
}

int CDirEntry::GetFolderKind()
{
    const RefCountPtr<CVirtualFolder> folder = GetFolder();
    return folder ? folder->GetFolderKind() : 0;
}

int CDirEntry::ListFolder(CDirRefTable& receiver, bool listEverything)
{
    const RefCountPtr<CVirtualFolder> folder = GetFolder();
    return folder ? folder->GetEntries(DirEntryRefCountPtr(this), receiver, nullptr, false, listEverything) : 0;
}

BOOL CDirEntry::IsItemFolder(const BYTE* pidl, const CString& path)
{
    const RefCountPtr<CVirtualFolder> folder = GetFolder();
    return folder && folder->IsItemFolder(pidl, path);
}

BOOL CDirEntry::FolderPathExists(const CString& path)
{
    const RefCountPtr<CVirtualFolder> folder = GetFolder();
    return folder && folder->PathExists(path);
}

BOOL CDirEntry::IsOfflineFolder()
{
    const RefCountPtr<CVirtualFolder> folder = GetFolder();
    return folder && folder->IsOfflineFolder();
}

BOOL CDirEntry::GetMetadataValue(int field, MetadataValue* value, int mode, int resolve)
{
    if (field == kDisplayNameField) {
        CString name;
        GetDisplayName(&name);
        value->SetString(MetadataFieldDef{field}, name);
        return TRUE;
    }
    // The file-system fields are the shortcut's own.
    if (field < 7 || field > 14) {
        if (const DirEntryRefCountPtr target = FollowLink(1, resolve))
            return target->GetMetadataValue(field, value, mode, resolve);
        if (resolve == 0 && IsLink())
            return FALSE;
    }
    const DirEntryRefCountPtr parent = GetParent();
    if ((mode == 0 || mode == 4 || mode == 5) && parent && parent->GetFolderKind() == FolderKind::PictureDisc)
        mode = 1;
    return m_asset && m_asset->GetMetadataValue(field, value, mode);
}

BOOL CDirEntry::SetMetadataValue(int field, const MetadataValue* value, int mode, DWORD flags)
{
    if (const DirEntryRefCountPtr target = FollowLink(1))
        return target->SetMetadataValue(field, value, mode, flags);
    return m_asset && value != nullptr && m_asset->SetMetadataValue(field, *value, mode, flags != 0, false);
}

std::unique_ptr<Image> CDirEntry::OpenImageFromEntry(const DirEntryRefCountPtr& item, int mode)
{
    const RefCountPtr<CVirtualFolder> folder = GetFolder();
    return folder ? folder->OpenImageFromEntry(item, mode) : nullptr;
}

std::unique_ptr<Image> CDirEntry::OpenImageFromFile(const CString& path, int mode)
{
    const RefCountPtr<CVirtualFolder> folder = GetFolder();
    return folder ? folder->OpenImageFromFile(path, mode) : nullptr;
}

BOOL CDirEntry::GetFolderID(LONG* folderId, BOOL refresh)
{
    const RefCountPtr<CVirtualFolder> folder = GetFolder();
    if (!folder)
        return FALSE;
    DirEntryRefCountPtr context;
    DirEntryRefCountPtr parent;
    GetParentContext(&context, &parent);
    PidlPtr pidl;
    (context ? *context : *this).CopyPidl(&pidl);
    bool found = false;
    {
        CriticalSectionLock lock(m_csName);
        found = folder->GetFolderID(m_asset->GetRootPath(), m_asset->GetRelativePath(), pidl.get(), parent, folderId,
                                    refresh != FALSE) &&
                *folderId > 0;
    }
    if (!found)
        return FALSE;
    // Binds the folder's own record to the catalogue the first time.
    if (folder->GetFolderIDValue() == 0)
        m_asset->GetAssetID(refresh ? 2 : 1);
    return TRUE;
}

BOOL CDirEntry::IsCatalogDisabled(int mode, BOOL resolve)
{
    if (const DirEntryRefCountPtr target = FollowLink(1, resolve))
        return target->IsCatalogDisabled(mode, resolve);
    if (resolve == 0 && IsLink())
        return FALSE;
    if (IsAlwaysCatalogued(m_rootKind) || IsShellLibrary() || IsOneDriveFolder())
        return FALSE;
    if (!EnsureFolder()) {
        const DirEntryRefCountPtr parent = GetParent();
        return parent && parent->IsCatalogDisabled(mode, TRUE);
    }
    DirEntryRefCountPtr context;
    DirEntryRefCountPtr parent;
    GetParentContext(&context, &parent);
    PidlPtr pidl;
    (context ? *context : *this).CopyPidl(&pidl);
    return GetFolder()->IsCatalogDisabled(parent, m_asset, pidl.get(), mode);
}

BOOL CDirEntry::EnsureFolder()
{
    {
        CriticalSectionLock lock(m_csMembers);
        if (m_folder)
            return TRUE;
    }
    if (!m_asset || !m_asset->IsFolder(true) || m_dataManager == nullptr)
        return FALSE;
    const DirEntryRefCountPtr parent = GetParent();
    FolderObjectRequest request;
    if (parent && parent->GetFolderKind() == FolderKind::PrivateArchive) {
        CString parentPath;
        parent->GetPath(&parentPath);
        request.context = m_dataManager->GetDirEntryFromPath(parentPath, {});
    }
    PidlPtr pidl;
    CopyPidl(&pidl);
    request.rootPath = m_asset->GetRootPath();
    request.relativePath = m_asset->GetRelativePath();
    request.pidl = pidl.get();
    request.parent = parent;
    request.isArchiveFile = m_asset->IsArchive();
    request.rootKind = m_rootKind;
    // Made outside the member lock (the registry takes its own locks); the
    // first thread to finish keeps its folder object.
    RefCountPtr<CVirtualFolder> folder = m_dataManager->CreateFolderObject(request);
    if (!folder)
        return FALSE;
    CriticalSectionLock lock(m_csMembers);
    if (!m_folder)
        m_folder = std::move(folder);
    return TRUE;
}

void CDirEntry::GetParentContext(DirEntryRefCountPtr* context, DirEntryRefCountPtr* parent)
{
    const DirEntryRefCountPtr ownParent = GetParent();
    if (ownParent && ownParent->IsShellLibrary() && m_dataManager != nullptr) {
        CString path;
        GetPath(&path);
        *context = m_dataManager->GetDirEntryFromPath(path, {});
        if (*context)
            *parent = (*context)->GetParent();
        return;
    }
    context->Release();
    *parent = ownParent;
}

BOOL CDirEntry::GetFileSize(double* size, int mode)
{
    return m_asset && m_asset->GetFileSize(size, mode);
}

BOOL CDirEntry::Exists(int refresh, int follow)
{
    if (const DirEntryRefCountPtr target = FollowLink(follow))
        return target->Exists(refresh, 0);
    return m_asset && m_asset->Exists(refresh != 0);
}

BOOL CDirEntry::IsSameAsset(const DirEntryRefCountPtr& other)
{
    return m_asset && other && m_asset->IsSameAsset(other->GetAsset());
}

BOOL CDirEntry::SetCaption(const CString& text, int setterMode, int noCompare)
{
    if (const DirEntryRefCountPtr target = FollowLink(1))
        return target->SetCaption(text, setterMode, noCompare);
    return m_asset && m_asset->SetCaption(text, setterMode, noCompare != 0);
}
