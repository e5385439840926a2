#pragma once
// The catalogue side of one item that a folder view shows: the item's path
// (relative to a folder-root entry, or absolute for root-level items), a
// private copy of its catalogue asset row with masks of known and changed
// fields, and cached answers about its kind and format. Every entry holds
// one; the folder sources make them. The row is read and written only under
// the asset's lock (see CDirEntry for the order in which locks nest).

#include "catalogue/common/TriState.h"
#include "catalogue/entries/DirEntryRefCountPtr.h"
#include "catalogue/records/DBAssetRec.h"
#include "core/locks/RefCountPtr.h"
#include "platform/sync/CriticalSection.h"
#include "platform/text/CString.h"

#include <memory>
#include <vector>

class CCatalogAccess;
class CDataManager;
class CDirEntry;
class CMetadataHandler;
class CPlugInManager;

class CAsset {
public:
    // A file or folder under root (absolute path when root is empty); the
    // name is path's last component.
    CAsset(const CString& path, DirEntryRefCountPtr parent, DirEntryRefCountPtr root, CDataManager* dataManager,
           bool folder, bool online);
    // A root-level folder: path is absolute and there is no root entry.
    CAsset(const CString& path, DirEntryRefCountPtr parent, CDataManager* dataManager, bool online);
    // An item read from the catalogue; the asset owns row.
    CAsset(std::unique_ptr<CDBAssetRec> row, DirEntryRefCountPtr parent, DirEntryRefCountPtr root,
           CDataManager* dataManager, bool online);
    CAsset(const CAsset&) = delete;
    CAsset& operator=(const CAsset&) = delete;
    virtual ~CAsset();

    // Paths.
    virtual CString GetPath();
    virtual CString GetRelativePath();
    virtual CString GetRootPath();
    virtual void SetPath(const CString& newPath);
    CString GetFileName();
    CDataManager* GetDataManager() const noexcept { return m_dataManager; }
    LONG GetSerial() const noexcept { return m_serial; }
    bool IsSameAsset(RefCountPtr<CAsset> other) const noexcept { return other && other->m_serial == m_serial; }

    // The catalogue. Mode 0 answers the cached identifier; 1 also finds the
    // asset in the catalogue; 2 also adds it when it is missing.
    LONG GetAssetID(int mode);
    LONG GetFileTypeID();
    LONG GetFolderID();
    void EnsureFolderID();
    void Commit(bool add);
    bool WriteRecord(bool add, int flag);
    bool LoadFromCatalog(const std::vector<int>& fieldIds, ULONGLONG mask);
    bool ReloadFromCatalog(ULONGLONG mask);
    bool LoadFieldValue(int fieldId);
    bool IsScanComplete();
    bool IsCatalogDisabled(int mode = 0);
    // The item left the catalogue: catalogue fields return to their empty
    // values and count as known, so nothing is asked again.
    void ResetCatalogState();
    // Takes over the fields that other knows and this asset does not.
    void MergeRecord(const CDBAssetRec& other);

    // Enters the lock, resolves the folder identifier and hands out the row.
    CDBAssetRec* LockRecord();
    void UnlockRecord();
    virtual void Lock();
    virtual void Unlock();
    void SetParent(const DirEntryRefCountPtr& parent);
    // Sets the owner when none is set, or when forced.
    void SetOwnerEntry(CDirEntry* owner, bool force);

    // Kind and format tests; each answer is computed once and kept.
    bool IsFolder(bool orArchive);
    bool IsNotFolder();
    bool IsArchive();
    bool IsLink();
    bool IsImage();
    bool IsWritableFormat();
    bool IsRawLike();
    bool IsMediaFormat();
    bool HasFormatFlag4();
    bool HasFormatFlag8();
    bool IsPluginFlagged();
    bool IsDriveRoot();
    bool IsShellLibrary();
    bool IsLinksFolder();
    bool IsUnmounted();
    bool IsParentOffline();
    // Online items never exist here; a "no" is kept until refresh.
    bool Exists(bool refresh);

    // Metadata kinds of the item's image type.
    bool SupportsCommentMetadata(bool* supported, int mode);
    bool SupportsExifMetadata(bool* supported, int mode);
    bool SupportsIptcMetadata(bool* supported, int mode);
    bool SupportsOwnMetadata(bool* supported, int mode);
    bool SupportsColorProfile(bool* supported, int mode);
    bool SupportsAudioMetadata(bool* supported, int mode);
    bool SupportsMediaMetadata(bool* supported, int mode);
    // All kinds no, then yes for each kind in the list (null: none).
    void SetMetadataKinds(const std::vector<GUID>* kinds);
    void RefreshMetadataKinds();

private:
    enum MetadataKind { kComment, kExif, kIptc, kOwn, kColorProfile, kAudio, kMedia, kMetadataKindCount };

    CAsset(DirEntryRefCountPtr parent, DirEntryRefCountPtr root, CDataManager* dataManager, bool online,
           std::unique_ptr<CDBAssetRec> row, bool rootLevel);
    void SetInitialPath(const CString& path, bool folder);

    CCatalogAccess* GetCatalogAccess() const;
    CMetadataHandler* GetMetadataHandler() const;
    CString GetExtension();
    DirEntryRefCountPtr GetOwnerParent();
    bool TestFolder();
    bool TestImage();
    void LoadFormatCaps();
    bool TestRawTiff(const CString& path, const CPlugInManager& plugIns);
    bool TestExists();
    bool ResolveAssetID(int mode);
    void WriteBaseRow();
    bool SupportsKind(MetadataKind kind, bool* supported, int mode);
    bool LoadImageTypeFromCatalog(int mode);
    void SetMetadataKindsFromItem(LONG imageTypeId);
    void ForgetFormat();

    const LONG m_serial;
    CDataManager* const m_dataManager;
    DirEntryRefCountPtr m_parent;
    const DirEntryRefCountPtr m_root;
    std::unique_ptr<CDBAssetRec> m_row;
    const bool m_rootLevel;
    std::atomic<CDirEntry*> m_owner{nullptr};

    TriState m_isLink;
    TriState m_isDriveRoot;
    TriState m_isFolder;
    TriState m_isArchive;
    TriState m_formatFlag4;
    TriState m_formatFlag4Or8;
    TriState m_formatFlag8;
    TriState m_isImage;
    TriState m_isWritable;
    TriState m_isRawLike;
    TriState m_exists;
    TriState m_isShellLibrary;
    TriState m_isLinksFolder;
    TriState m_pluginFlag;
    TriState m_kinds[kMetadataKindCount];

    // Re-entrant: some operations enter it twice.
    mutable CRITICAL_SECTION m_lock;
};
