#include "catalogue/assets/Asset.h"

#include "catalogue/assets/AssetPaths.h"
#include "catalogue/data/CatalogAccess.h"
#include "catalogue/data/DataManager.h"
#include "catalogue/data/MetadataHandler.h"
#include "catalogue/entries/DirEntry.h"

#include <utility>

namespace {

std::atomic<LONG> g_lastSerial{0};

// The fields that MergeRecord may take from another row: everything but the
// identity (0, 1, 2, 30), the scan flag (26), the row's creation date (31)
// and the online flag (41).
constexpr ULONGLONG kMergeableFields = [] {
    ULONGLONG mask = 0;
    for (int field = 3; field <= 49; ++field)
        mask |= AssetField::Bit(field);
    for (int field : {AssetField::HasExifScan, 29, AssetField::Path, AssetField::RowCreated, AssetField::Online})
        mask &= ~AssetField::Bit(field);
    return mask;
}();

constexpr ULONGLONG kIdentityFields = AssetField::Bit(AssetField::FileTypeId) |
                                      AssetField::Bit(AssetField::FolderId) | AssetField::Bit(AssetField::Name) |
                                      AssetField::Bit(AssetField::Path);

bool IsSet(const FILETIME& time)
{
    return time.dwLowDateTime != 0 || time.dwHighDateTime != 0;
}

} // namespace

CAsset::CAsset(DirEntryRefCountPtr parent, DirEntryRefCountPtr root, CDataManager* dataManager, bool online,
               std::unique_ptr<CDBAssetRec> row, bool rootLevel)
    : m_serial(g_lastSerial.fetch_add(1, std::memory_order_relaxed) + 1),
      m_dataManager(dataManager),
      m_parent(std::move(parent)),
      m_root(std::move(root)),
      m_row(std::move(row)),
      m_rootLevel(rootLevel)
{
    InitializeCriticalSection(&m_lock);
    InitializeCriticalSection(&m_pathLock);
    if (online) {
        m_row->online = 1;
        m_row->MarkValid(AssetField::Online, true);
    }
}

CAsset::CAsset(const CString& path, DirEntryRefCountPtr parent, DirEntryRefCountPtr root, CDataManager* dataManager,
               bool folder, bool online)
    : CAsset(std::move(parent), std::move(root), dataManager, online, std::make_unique<CDBAssetRec>(), false)
{
    SetInitialPath(path, folder);
}

CAsset::CAsset(const CString& path, DirEntryRefCountPtr parent, CDataManager* dataManager, bool online)
    : CAsset(std::move(parent), DirEntryRefCountPtr(), dataManager, online, std::make_unique<CDBAssetRec>(), true)
{
    SetInitialPath(path, true);
}

void CAsset::SetInitialPath(const CString& path, bool folder)
{
    m_row->name = FileNameOf(path);
    m_row->MarkValid(AssetField::Name, true);
    m_row->path = path;
    m_row->MarkValid(AssetField::Path, false);
    if (folder)
        m_isFolder.Set(true);
}

CAsset::CAsset(std::unique_ptr<CDBAssetRec> row, DirEntryRefCountPtr parent, DirEntryRefCountPtr root,
               CDataManager* dataManager, bool online)
    : CAsset(std::move(parent), std::move(root), dataManager, online, std::move(row), false)
{
    CriticalSectionLock lock(m_lock);
    if (m_row->IsValid(AssetField::ImageType)) {
        // The catalogue stores the image type's code; the asset keeps its item.
        if (CMetadataHandler* handler = GetMetadataHandler()) {
            if (const ImageTypeItem* item = handler->FindImageType(m_row->imageType)) {
                SetMetadataKinds(handler->GetMetadataKinds(m_row->imageType));
                m_row->imageType = item->id;
            }
        }
    }
    if (m_row->fileTypeId == 1)
        m_isFolder.Set(true);
    else if (m_row->fileTypeId != 0)
        m_isFolder.Set(false);
}

CAsset::~CAsset()
{
    DeleteCriticalSection(&m_pathLock);
    DeleteCriticalSection(&m_lock);
}

CCatalogAccess* CAsset::GetCatalogAccess() const
{
    return m_dataManager != nullptr ? m_dataManager->GetCatalogAccess() : nullptr;
}

CMetadataHandler* CAsset::GetMetadataHandler() const
{
    return m_dataManager != nullptr ? m_dataManager->GetMetadataHandler() : nullptr;
}

CString CAsset::GetPath()
{
    if (m_rootLevel)
        return GetRootPath();
    return JoinRootPath(GetRootPath(), GetRelativePath());
}

CString CAsset::GetRelativePath()
{
    if (m_rootLevel)
        return {};
    CriticalSectionLock lock(m_pathLock);
    return m_row->path;
}

CString CAsset::GetRootPath()
{
    // The root is an ancestor: asked without this asset's lock.
    if (m_root) {
        CString path;
        m_root->GetRootPath(&path);
        return path;
    }
    if (!m_rootLevel)
        return {};
    CriticalSectionLock lock(m_pathLock);
    return m_row->path;
}

CString CAsset::GetFileName()
{
    CriticalSectionLock lock(m_lock);
    return m_row->name;
}

CString CAsset::GetExtension()
{
    return ExtensionOf(GetFileName());
}

void CAsset::SetPath(const CString& newPath)
{
    CriticalSectionLock lock(m_lock);
    {
        CriticalSectionLock pathLock(m_pathLock);
        m_row->path = newPath;
    }
    if (m_rootLevel)
        return;
    const CString oldExtension = ExtensionOf(m_row->name);
    m_row->name = FileNameOf(newPath);
    m_row->MarkValid(AssetField::Name, true);
    if (ExtensionOf(m_row->name).CompareNoCase(oldExtension) != 0) {
        ForgetFormat();
        LoadImageType(5, nullptr);
        m_row->fileTypeId = 0;
        m_row->validMask &= ~AssetField::Bit(AssetField::FileTypeId);
        GetFileTypeID();
    }
    WriteBaseRow();
}

void CAsset::ForgetFormat()
{
    for (TriState* cache : {&m_isArchive, &m_formatFlag4, &m_formatFlag4Or8, &m_formatFlag8, &m_isImage,
                            &m_isWritable, &m_isRawLike, &m_pluginFlag, &m_isShellLibrary, &m_isLinksFolder})
        cache->Forget();
}

bool CAsset::IsCatalogDisabled(int mode)
{
    const DirEntryRefCountPtr parent = [&] {
        CriticalSectionLock lock(m_lock);
        return m_parent;
    }();
    CDirEntry* const owner = m_owner.load(std::memory_order_acquire);
    CDirEntry* const asking = IsFolder(false) ? owner : parent.GetPtr();
    return asking != nullptr && asking->IsCatalogDisabled(mode, TRUE);
}

LONG CAsset::GetAssetID(int mode)
{
    // Mode 0 answers what is cached and asks nothing: for a folder the gate
    // would make its folder object. Identifiers are resolved only through
    // the gate, so a closed gate has none cached.
    if (mode != 0 && IsCatalogDisabled())
        return 0;
    CriticalSectionLock lock(m_lock);
    if (mode != 0 && m_row->assetId == 0 && m_parent)
        ResolveAssetID(mode);
    return m_row->assetId;
}

bool CAsset::ResolveAssetID(int mode)
{
    CCatalogAccess* const access = GetCatalogAccess();
    const LONG folderId = GetFolderID();
    if (folderId == 0 || access == nullptr)
        return false;
    LONG assetId = 0;
    bool found = false;
    if (!access->FindAssetID(folderId, m_row->name, &assetId, &found))
        return false;
    if (found) {
        m_row->assetId = assetId;
    } else {
        if (mode != 2 || GetFileTypeID() == 0)
            return false;
        if (!m_row->IsValid(AssetField::ImageType))
            LoadImageType(5, nullptr);
        if (!WriteRecord(true, 0))
            return false;
    }
    if (!m_row->IsValid(AssetField::LastScanComplete))
        LoadFromCatalog({}, AssetField::Bit(AssetField::LastScanComplete));
    return m_row->assetId != 0;
}

LONG CAsset::GetFileTypeID()
{
    CriticalSectionLock lock(m_lock);
    if (m_row->fileTypeId != 0)
        return m_row->fileTypeId;
    if (IsFolder(false)) {
        m_row->fileTypeId = 1;
    } else if (m_row->name.Find(u'.') < 0) {
        m_row->fileTypeId = 2;
    } else if (CMetadataHandler* handler = GetMetadataHandler()) {
        CString extension = ExtensionOf(m_row->name).Left(2047);
        m_row->fileTypeId = handler->GetFileTypeID(extension.MakeUpper());
    }
    if (m_row->fileTypeId != 0)
        m_row->MarkValid(AssetField::FileTypeId, true);
    return m_row->fileTypeId;
}

LONG CAsset::GetFolderID()
{
    CriticalSectionLock lock(m_lock);
    if (m_row->folderId != 0)
        return m_row->folderId;
    DirEntryRefCountPtr folder;
    CString folderPath;
    CString remainder;
    SplitPath(GetPath(), folderPath, remainder, 0);
    if (m_dataManager != nullptr && !folderPath.IsEmpty() && folderPath != u"/" && !remainder.IsEmpty())
        folder = m_dataManager->GetDirEntryFromPath(folderPath, {});
    if (!folder)
        folder = m_parent;
    if (folder)
        folder->GetFolderID(&m_row->folderId, TRUE);
    if (m_row->folderId != 0)
        m_row->MarkValid(AssetField::FolderId, false);
    return m_row->folderId;
}

void CAsset::EnsureFolderID()
{
    CriticalSectionLock lock(m_lock);
    if (m_row->folderId == 0 && m_parent)
        m_parent->GetFolderID(&m_row->folderId, TRUE);
}

void CAsset::Commit(bool add)
{
    CriticalSectionLock lock(m_lock);
    if (add && m_row->assetId == 0 && m_parent && !IsCatalogDisabled() && !IsLink())
        ResolveAssetID(2);
    WriteBaseRow();
}

void CAsset::WriteBaseRow()
{
    if (m_row->assetId == 0)
        return;
    // The extended values have their own writes; the base row goes without them.
    std::optional<CDBFieldValueRecMap> values = std::exchange(m_row->fieldValues, std::nullopt);
    WriteRecord(false, 0);
    m_row->fieldValues = std::move(values);
}

bool CAsset::WriteRecord(bool add, int flag)
{
    CCatalogAccess* const access = GetCatalogAccess();
    if (access == nullptr || IsCatalogDisabled())
        return false;
    CriticalSectionLock lock(m_lock);
    EnsureFolderID();
    GetFileTypeID();
    return access->WriteAssetRecord(*m_row, add, flag);
}

bool CAsset::LoadFromCatalog(const std::vector<int>& fieldIds, ULONGLONG mask)
{
    CCatalogAccess* const access = GetCatalogAccess();
    if (access == nullptr || IsCatalogDisabled())
        return false;
    CriticalSectionLock lock(m_lock);
    EnsureFolderID();
    return access->LoadAssetRecords({m_row.get()}, mask, fieldIds) && m_row->error == 0;
}

bool CAsset::ReloadFromCatalog(ULONGLONG mask)
{
    CriticalSectionLock lock(m_lock);
    if (!m_row->IsValid(AssetField::LastScanComplete))
        mask |= AssetField::Bit(AssetField::LastScanComplete);
    return LoadFromCatalog({}, mask) && IsSet(m_row->lastScanComplete);
}

bool CAsset::LoadFieldValue(int fieldId)
{
    return LoadFromCatalog({fieldId}, 0);
}

bool CAsset::IsScanComplete()
{
    CriticalSectionLock lock(m_lock);
    if (!m_row->IsValid(AssetField::LastScanComplete) &&
        !LoadFromCatalog({}, AssetField::Bit(AssetField::LastScanComplete)))
        return false;
    return IsSet(m_row->lastScanComplete);
}

void CAsset::ResetCatalogState()
{
    CriticalSectionLock lock(m_lock);
    CDBAssetRec& row = *m_row;
    row.assetId = 0;
    row.catalogDate = {};
    row.caption.Empty();
    row.author.Empty();
    row.notes.Empty();
    row.label.Empty();
    row.rating = 0;
    row.sortOrder = 0;
    row.categoryCount = row.keywordCount = row.collectionCount = 0;
    row.hasCatalogMetadata = 0;
    row.tagged = TriState::kNo;
    if (row.fieldValues) {
        for (auto& [field, value] : *row.fieldValues)
            value.Reset();
    }
    ULONGLONG valid = ~ULONGLONG{0};
    for (int field : {AssetField::CategoryCount, AssetField::HasCatalogMetadata, 29, AssetField::Path,
                      AssetField::KeywordCount, AssetField::CollectionCount})
        valid &= ~AssetField::Bit(field);
    if (row.fileTypeId == 0)
        valid &= ~AssetField::Bit(AssetField::FileTypeId);
    if (row.folderId == 0)
        valid &= ~AssetField::Bit(AssetField::FolderId);
    if (row.name.IsEmpty())
        valid &= ~AssetField::Bit(AssetField::Name);
    row.validMask = valid;
}

void CAsset::MergeRecord(const CDBAssetRec& other)
{
    CriticalSectionLock lock(m_lock);
    CDBAssetRec& row = *m_row;
    if (row.assetId == 0)
        row.assetId = other.assetId;
    if (((row.validMask ^ other.validMask) & ~kIdentityFields) != 0) {
        const ULONGLONG missing = other.validMask & ~row.validMask & kMergeableFields;
        for (int field = 0; field < 64; ++field) {
            if ((missing & AssetField::Bit(field)) == 0)
                continue;
            row.CopyField(field, other);
            row.MarkValid(field, false);
            if (field == AssetField::ImageType)
                SetMetadataKindsFromItem(row.imageType);
        }
    }
    if (other.fieldValues) {
        CDBFieldValueRecMap& values = row.GetFieldValues();
        for (const auto& [field, value] : *other.fieldValues)
            values.try_emplace(field, value);
    }
}

CDBAssetRec* CAsset::LockRecord()
{
    if (!m_row)
        return nullptr;
    EnterCriticalSection(&m_lock);
    GetFolderID();
    return m_row.get();
}

void CAsset::UnlockRecord()
{
    LeaveCriticalSection(&m_lock);
}

void CAsset::Lock()
{
    EnterCriticalSection(&m_lock);
}

void CAsset::Unlock()
{
    LeaveCriticalSection(&m_lock);
}

void CAsset::SetParent(const DirEntryRefCountPtr& parent)
{
    CriticalSectionLock lock(m_lock);
    m_parent = parent;
}

void CAsset::SetOwnerEntry(CDirEntry* owner, bool force)
{
    if (force) {
        m_owner.store(owner, std::memory_order_release);
        return;
    }
    CDirEntry* none = nullptr;
    m_owner.compare_exchange_strong(none, owner, std::memory_order_acq_rel);
}
