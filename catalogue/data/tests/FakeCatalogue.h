#pragma once
// An in-memory data layer for tests of entries and assets: a catalogue of
// asset rows, a metadata handler with image and file types, and a data
// manager with a folder-root registry cache. Every request is counted.

#include "catalogue/data/CatalogAccess.h"
#include "catalogue/data/DataManager.h"
#include "catalogue/data/MetadataHandler.h"
#include "catalogue/data/OriginalsController.h"
#include "catalogue/data/PictureCaches.h"
#include "catalogue/entries/DirEntry.h"
#include "catalogue/records/DBAssetRec.h"
#include "catalogue/records/DBFolderRec.h"
#include "imaging/dib/DIBPtr.h"
#include "core/path/PathStrings.h"
#include "platform/text/WideC.h"

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace cataloguetest {

class FakeCatalogAccess final : public CCatalogAccess {
public:
    // A stored asset and the fields the catalogue knows of it.
    struct Stored {
        Stored(LONG id = 0, LONG order = 0, FILETIME scanned = {}, LONG type = 0, std::optional<double> bytes = {})
            : assetId(id), sortOrder(order), lastScanComplete(scanned), fileTypeId(type), size(bytes)
        {
        }

        LONG assetId = 0;
        LONG sortOrder = 0;
        FILETIME lastScanComplete{};
        LONG fileTypeId = 0;
        std::optional<double> size;
        // Extended values by catalogue field.
        std::map<int, CDBFieldValue> values;
    };

    void Store(LONG folderId, const CString& name, Stored stored)
    {
        std::lock_guard lock(m_mutex);
        m_assets[Key(folderId, name)] = stored;
    }

    bool GetAssetInfo(const std::vector<CDBAssetRec*>& records, ULONGLONG mask) override
    {
        std::lock_guard lock(m_mutex);
        ++requests;
        lastMask = mask;
        lastRecordCount = static_cast<int>(records.size());
        for (CDBAssetRec* record : records) {
            if (const Stored* stored = FindById(record->assetId); stored && (mask & AssetField::Bit(AssetField::SortOrder))) {
                record->sortOrder = stored->sortOrder;
                record->MarkValid(AssetField::SortOrder, false);
            }
        }
        return true;
    }

    bool FindAssetID(LONG folderId, const CString& name, LONG* assetId, bool* found) override
    {
        std::lock_guard lock(m_mutex);
        ++requests;
        ++finds;
        const auto it = m_assets.find(Key(folderId, name));
        *found = it != m_assets.end();
        *assetId = *found ? it->second.assetId : 0;
        return true;
    }

    // Thumbnails by asset identifier and by folder and name; each request
    // remembers the kind it asked for.
    bool GetThumbnailByAsset(LONG assetId, CDIBPtr* out, int kind) override
    {
        std::lock_guard lock(m_mutex);
        thumbnailKind = kind;
        const auto it = thumbnailsByAsset.find(assetId);
        if (it != thumbnailsByAsset.end())
            *out = it->second;
        return true;
    }
    bool GetThumbnailByName(LONG folderId, const CString& name, CDIBPtr* out, int kind) override
    {
        std::lock_guard lock(m_mutex);
        thumbnailKind = kind;
        const auto it = m_thumbnailsByName.find(Key(folderId, name));
        if (it != m_thumbnailsByName.end())
            *out = it->second;
        return true;
    }

    bool WriteAssetRecord(CDBAssetRec& row, bool add, int) override
    {
        std::lock_guard lock(m_mutex);
        ++requests;
        if (add) {
            ++adds;
            row.assetId = m_nextId++;
            m_assets[Key(row.folderId, row.name)] = Stored{row.assetId, 0, {}, row.fileTypeId};
        } else {
            ++updates;
        }
        written = row;
        return true;
    }

    bool SetCategoryPosition(LONG categoryId, LONG assetId, LONG position) override
    {
        std::lock_guard lock(m_mutex);
        positions.push_back({categoryId, assetId, position});
        return true;
    }
    bool SetCollectionPosition(LONG collectionId, LONG assetId, LONG position) override
    {
        std::lock_guard lock(m_mutex);
        positions.push_back({-collectionId, assetId, position});
        return true;
    }

    // An extended value the catalogue holds for a stored asset.
    void StoreValue(LONG assetId, int fieldId, CDBFieldValue value)
    {
        std::lock_guard lock(m_mutex);
        for (auto& [key, stored] : m_assets) {
            if (stored.assetId == assetId)
                stored.values[fieldId] = value;
        }
    }

    bool LoadAssetRecords(const std::vector<CDBAssetRec*>& rows, ULONGLONG mask,
                          const std::vector<int>& fieldIds) override
    {
        std::lock_guard lock(m_mutex);
        ++requests;
        ++loads;
        for (CDBAssetRec* row : rows) {
            const Stored* stored = FindById(row->assetId);
            if (stored != nullptr && (mask & AssetField::Bit(AssetField::LastScanComplete))) {
                row->lastScanComplete = stored->lastScanComplete;
                row->MarkValid(AssetField::LastScanComplete, false);
            }
            for (int fieldId : fieldIds) {
                if (stored != nullptr && stored->values.count(fieldId) != 0)
                    row->GetFieldValues()[fieldId] = stored->values.at(fieldId);
            }
            if (stored != nullptr && stored->size && (mask & AssetField::Bit(AssetField::Size))) {
                row->size = *stored->size;
                row->MarkValid(AssetField::Size, false);
            }
        }
        return true;
    }

    std::atomic<int> requests{0};
    std::atomic<int> finds{0};
    std::atomic<int> adds{0};
    std::atomic<int> updates{0};
    std::atomic<int> loads{0};
    // Positions sent: category (collections negated), asset, position.
    std::vector<std::array<LONG, 3>> positions;
    ULONGLONG lastMask = 0;
    int lastRecordCount = 0;
    CDBAssetRec written;
    std::map<LONG, CDIBPtr> thumbnailsByAsset;
    int thumbnailKind = 0;
    void StoreThumbnailByName(LONG folderId, const CString& name, const CDIBPtr& dib)
    {
        m_thumbnailsByName[Key(folderId, name)] = dib;
    }

    bool AddFolder(LONGLONG rootId, LONGLONG parentId, const CString& name, bool create, bool excluded,
                   CDBFolderRec& record) override
    {
        std::lock_guard lock(m_mutex);
        ++folderAdds;
        if (!catalogOpen)
            return false;
        for (const auto& [id, stored] : folders) {
            if (stored.rootId == rootId && stored.parentId == parentId && stored.name == name) {
                record = stored;
                return true;
            }
        }
        if (!create)
            return true;
        CDBFolderRec added;
        added.folderId = m_nextFolderId++;
        added.rootId = rootId;
        added.parentId = parentId;
        added.name = name;
        added.exclusion = excluded ? FolderExclusion::Excluded : FolderExclusion::Inherit;
        folders[added.folderId] = added;
        record = added;
        return true;
    }
    bool GetFolder(LONGLONG folderId, CDBFolderRec& record) override
    {
        std::lock_guard lock(m_mutex);
        const auto it = folders.find(folderId);
        if (!catalogOpen || it == folders.end())
            return false;
        record = it->second;
        return true;
    }
    bool UpdateFolder(const CDBFolderRec& record) override
    {
        std::lock_guard lock(m_mutex);
        ++folderUpdates;
        const auto it = folders.find(record.folderId);
        if (!catalogOpen || it == folders.end())
            return false;
        it->second = record;
        return true;
    }
    bool SetFolderExcluded(LONGLONG folderId, bool excluded) override
    {
        std::lock_guard lock(m_mutex);
        const auto it = folders.find(folderId);
        if (!catalogOpen || it == folders.end())
            return false;
        it->second.exclusion = excluded ? FolderExclusion::Excluded : FolderExclusion::Included;
        return true;
    }

    // Folder requests fail as they do while no catalogue is open.
    bool catalogOpen = true;
    std::map<LONGLONG, CDBFolderRec> folders;
    std::atomic<int> folderAdds{0};
    std::atomic<int> folderUpdates{0};

private:
    LONGLONG m_nextFolderId = 1;
    // Keyed by text, not CString: pairs compare their members three-way,
    // which CString would do as pointers.
    using AssetKey = std::pair<LONG, std::u16string>;
    static AssetKey Key(LONG folderId, const CString& name) { return {folderId, std::u16string(name.AsView())}; }
    std::map<AssetKey, CDIBPtr> m_thumbnailsByName;

    const Stored* FindById(LONG assetId) const
    {
        for (const auto& [key, stored] : m_assets) {
            if (stored.assetId == assetId && assetId != 0)
                return &stored;
        }
        return nullptr;
    }

    std::mutex m_mutex;
    std::map<AssetKey, Stored> m_assets;
    LONG m_nextId = 1000;
};

class FakeMetadataHandler final : public CMetadataHandler {
public:
    void AddImageType(LONG id, LONG code, std::vector<GUID> kinds = {}, bool withKindList = true)
    {
        CString text;
        text.Format(u"%d", code);
        m_items.push_back({id, text});
        if (withKindList)
            m_kinds[code] = std::move(kinds);
    }
    void AddFileType(const CString& extension, LONG id) { m_fileTypes[extension] = id; }
    void SetSortValueKind(int field, int kind) { m_valueKinds[field] = kind; }
    void AddTag(int tag, DBFieldType type, int fieldId) { m_tags[tag] = {tag, static_cast<int>(type), fieldId}; }

    void AddMakerNoteLabel(const CString& label, int tag) { m_makerNoteTags[label] = tag; }
    int GetMakerNoteTag(const CString& label) const override
    {
        const auto it = m_makerNoteTags.find(label);
        return it != m_makerNoteTags.end() ? it->second : 0;
    }

    const TagDisplayNameInfo* GetTagInfo(int tag) const override
    {
        const auto it = m_tags.find(tag);
        return it != m_tags.end() ? &it->second : nullptr;
    }
    int GetSortValueKind(int field) const override
    {
        const auto it = m_valueKinds.find(field);
        return it != m_valueKinds.end() ? it->second : 0;
    }
    const ImageTypeItem* FindImageType(LONG code) const override
    {
        for (const ImageTypeItem& item : m_items) {
            if (text::_wtoi(item.text) == code)
                return &item;
        }
        return nullptr;
    }
    const ImageTypeItem* GetImageTypeItem(LONG id) const override
    {
        for (const ImageTypeItem& item : m_items) {
            if (item.id == id)
                return &item;
        }
        return nullptr;
    }
    const std::vector<GUID>* GetMetadataKinds(LONG code) const override
    {
        const auto it = m_kinds.find(code);
        return it != m_kinds.end() ? &it->second : nullptr;
    }
    LONG GetFileTypeID(const CString& extension) const override
    {
        const auto it = m_fileTypes.find(extension);
        return it != m_fileTypes.end() ? it->second : 99;
    }

private:
    std::vector<ImageTypeItem> m_items;
    std::map<LONG, std::vector<GUID>> m_kinds;
    std::map<CString, LONG> m_fileTypes;
    std::map<int, int> m_valueKinds;
    std::map<int, TagDisplayNameInfo> m_tags;
    std::map<CString, int> m_makerNoteTags;
};

class FakeOriginalsController final : public COriginalsController {
public:
    CString GetOriginalsFolderName() const override { return folderName; }
    CString folderName = u"[Originals]";
};

// Caches that count what leaves them.
class FakePictureCaches final : public CThumbnailCache, public CPreviewService, public CColorProfileCache {
public:
    void RemoveEntry(const DirEntryRefCountPtr&) override { ++thumbnailsRemoved; }
    void RegeneratePreview(const DirEntryRefCountPtr&) override { ++previewsMade; }
    bool FindProfile(const CString& name, bool remove) override
    {
        if (remove)
            profilesRemoved.push_back(name);
        return false;
    }

    int thumbnailsRemoved = 0;
    int previewsMade = 0;
    std::vector<CString> profilesRemoved;
};

// A data manager with a catalogue, a metadata handler and the registry's
// cache of entries by lower-cased folder path.
class FakeDataManager final : public CDataManager {
public:
    // Lets go of the cached handles while this is still the whole data
    // manager: their releases call back into it.
    ~FakeDataManager() override
    {
        auto paths = std::move(m_paths);
        paths.clear();
        std::map<CString, std::vector<DirEntryRefCountPtr>> cache;
        {
            CriticalSectionLock lock(GetEntryHandleLock());
            cache.swap(m_cache);
        }
        cache.clear();
    }

    CCatalogAccess* GetCatalogAccess() override { return catalogOpen ? &catalog : nullptr; }
    CMetadataHandler* GetMetadataHandler() override { return &handler; }
    COriginalsController* GetOriginalsController() override { return &originals; }
    CMetadataLibWrapper* GetMetadataLibWrapper() override { return metadataFiles; }
    CColorProfileCache* GetColorProfileCache() override { return &caches; }
    CPreviewService* GetPreviewService() override { return &caches; }

    DirEntryRefCountPtr GetDirEntryFromPath(const CString& path, const DirEntryRefCountPtr&) override
    {
        std::lock_guard lock(m_pathsMutex);
        ++pathLookups;
        const auto it = m_paths.find(path);
        return it != m_paths.end() ? it->second : DirEntryRefCountPtr();
    }
    void SetEntryForPath(const CString& path, DirEntryRefCountPtr entry)
    {
        std::lock_guard lock(m_pathsMutex);
        m_paths[path] = std::move(entry);
    }

    RefCountPtr<CVirtualFolder> CreateFolderObject(const FolderObjectRequest& request) override
    {
        ++folderRequests;
        lastRootPath = request.rootPath;
        lastRelativePath = request.relativePath;
        lastContext = request.context.GetPtr();
        return makeFolder ? makeFolder(request) : RefCountPtr<CVirtualFolder>();
    }

    // The registry's cache, under the entry-handle lock as the registry keeps it.
    void Cache(const DirEntryRefCountPtr& entry)
    {
        CriticalSectionLock lock(GetEntryHandleLock());
        CString path;
        entry->GetPath(&path);
        m_cache[FolderKey(path)].push_back(entry);
    }
    // A copy of the cached handle, taken as the registry's look-ups take it.
    DirEntryRefCountPtr LookUpCached(const CString& path, LONG uniqueId)
    {
        CriticalSectionLock lock(GetEntryHandleLock());
        const auto it = m_cache.find(FolderKey(path));
        if (it != m_cache.end()) {
            for (const DirEntryRefCountPtr& entry : it->second) {
                if (entry->GetUniqueID() == uniqueId)
                    return entry;
            }
        }
        return {};
    }
    int CachedCount()
    {
        CriticalSectionLock lock(GetEntryHandleLock());
        int count = 0;
        for (const auto& [folder, entries] : m_cache)
            count += static_cast<int>(entries.size());
        return count;
    }

    void ReleaseCachedEntry(CDirEntry* entry) override
    {
        ++dropRequests;
        CString path;
        entry->GetPath(&path);
        const LONG uniqueId = entry->GetUniqueID();
        CriticalSectionLock lock(GetEntryHandleLock());
        const auto it = m_cache.find(FolderKey(path));
        if (it == m_cache.end())
            return;
        std::vector<DirEntryRefCountPtr>& entries = it->second;
        for (auto slot = entries.begin(); slot != entries.end(); ++slot) {
            if ((*slot)->GetUniqueID() == uniqueId) {
                // Moved out first: the release may come back here.
                DirEntryRefCountPtr dropped = std::move(*slot);
                entries.erase(slot);
                if (entries.empty())
                    m_cache.erase(it);
                return;
            }
        }
    }

    int GetSortOption() const override { return sortOption; }
    int GetModeFlag() const override { return modeFlag; }
    void CloseOpenFolder(const CString& rootPath, const CString& relativePath) override
    {
        closedFolder = rootPath + u"|" + relativePath;
    }
    bool GetOneDriveFolder(CString* path, int mode) override
    {
        if (mode != 0 || oneDriveFolder.IsEmpty())
            return false;
        *path = oneDriveFolder;
        return true;
    }

    FakeCatalogAccess catalog;
    FakeMetadataHandler handler;
    FakeOriginalsController originals;
    CMetadataLibWrapper* metadataFiles = nullptr;
    FakePictureCaches caches;
    bool catalogOpen = true;
    int sortOption = 0;
    int modeFlag = 0;
    CString oneDriveFolder;
    CString closedFolder;
    std::function<RefCountPtr<CVirtualFolder>(const FolderObjectRequest&)> makeFolder;
    std::atomic<int> folderRequests{0};
    std::atomic<int> pathLookups{0};
    std::atomic<int> dropRequests{0};
    CString lastRootPath;
    CString lastRelativePath;
    CDirEntry* lastContext = nullptr;

private:
    static CString FolderKey(const CString& path)
    {
        CString folder;
        CString name;
        SplitPath(path, folder, name, 0);
        return folder.MakeLower();
    }

    std::mutex m_pathsMutex;
    std::map<CString, DirEntryRefCountPtr> m_paths;
    std::map<CString, std::vector<DirEntryRefCountPtr>> m_cache;
};

} // namespace cataloguetest
