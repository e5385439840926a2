#pragma once
// A folder source as the directory entries use it: the object that lists a
// folder entry's contents and answers the questions about the items in it.
// Each folder kind (file folder, archive, root, offline, online, private,
// null) answers in its own way; an entry makes its folder object on first
// use and forwards folder operations to it.
//
// The base keeps the folder's catalogue record: its place in the root's
// folder tree (made on first need, one record per folder level up to the
// root), whether it is kept out of the catalogue (inherited from the nearest
// ancestor with a setting of its own) and the sort the user gave it.
//
// Work operations answer 0 or a negative result code (kUnsupported when the
// kind cannot do it); queries answer 1 or 0.

#include "catalogue/records/DBFolderRec.h"
#include "core/locks/RefCountPtr.h"
#include "platform/sync/CriticalSection.h"
#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

#include <atomic>
#include <functional>
#include <memory>

class CAsset;
class CDataManager;
class CDirRefTable;
class Image;
class DirEntryRefCountPtr;

// Kind codes of folder objects.
namespace FolderKind {
inline constexpr int None = 0;
inline constexpr int Archive = 1;
inline constexpr int FileFolder = 2;
inline constexpr int Offline = 3;
inline constexpr int PictureDisc = 4;
inline constexpr int Root = 5;
inline constexpr int Null = 6;
inline constexpr int PrivateRoot = 7;
inline constexpr int PrivateArchive = 8;
inline constexpr int Online = 9;
} // namespace FolderKind

// The cancellation test of the request a listing serves.
class IBrowseCancel {
public:
    virtual ~IBrowseCancel() = default;
    virtual bool IsCancelled() const = 0;
};

class CVirtualFolder {
public:
    static constexpr int kUnsupported = -5;

    CVirtualFolder(CDataManager* dataManager, int kind, bool rootFlag = false);
    CVirtualFolder(const CVirtualFolder&) = delete;
    CVirtualFolder& operator=(const CVirtualFolder&) = delete;
    virtual ~CVirtualFolder();

    virtual int GetFolderKind() const { return m_kind; }
    CDataManager* GetDataManager() const noexcept { return m_dataManager; }
    // Set for the folder objects of the registry's roots.
    bool IsRootFolder() const noexcept { return m_rootFlag; }
    // Whether a cached answer of the file system may be trusted: set by the
    // registry when the folder's root gives exact file times.
    bool IsOnTrustedFileSystem() const noexcept { return m_trustedFs.load(std::memory_order_relaxed); }

    // The folder's entry moved to path, or was renamed to newName.
    virtual void SetPath(const CString& path);
    virtual void Rename(const CString& newName);
    // Lists the folder's contents into out: 1 when complete, 0 when the job
    // was cancelled or listing failed. With firstFourPictures only pictures
    // are listed, and no more than four. addSpecialRoots puts the registry's
    // special roots first where the kind shows them.
    virtual int GetEntries(const DirEntryRefCountPtr& folderEntry, CDirRefTable& out, const IBrowseCancel* job,
                           bool firstFourPictures, bool addSpecialRoots) = 0;
    // The folder's catalogue identifier; true on success.
    virtual bool GetFolderID(const CString& rootPath, const CString& relativePath, const BYTE* pidl,
                             const DirEntryRefCountPtr& parent, LONG* folderId, bool create);
    // The identifier the folder object already holds; 0 when none.
    virtual LONG GetFolderIDValue() const;
    // Whether an item of this folder is itself a folder.
    virtual bool IsItemFolder(const BYTE* pidl, const CString& path);
    // Whether the folder holds an item at path.
    virtual bool PathExists(const CString& path);
    // Whether the folder is kept out of cataloguing.
    virtual bool IsCatalogDisabled(const DirEntryRefCountPtr& parent, const RefCountPtr<CAsset>& asset,
                                   const BYTE* pidl, int mode);
    // The picture of one of the folder's items, opened through its entry or
    // from a file path; null when the folder cannot open it.
    virtual std::unique_ptr<Image> OpenImageFromEntry(const DirEntryRefCountPtr& item, int mode);
    virtual std::unique_ptr<Image> OpenImageFromFile(const CString& path, int mode);
    // Picture discs and offline folders.
    virtual bool IsOfflineFolder() const { return false; }
    // 0 for folders the user sees as containers of files, as root and null folders.
    virtual bool IsRealFolder() const { return true; }
    virtual bool HasSubfolders(const DirEntryRefCountPtr& folderEntry, bool countArchives, bool includeHidden,
                               bool useCache);

    // The catalogue record. Returns 1 with the folder identifier (0 when
    // there is no record) once the answer is final, 0 while a request failed
    // and will be tried again. With create, missing records are added.
    virtual int LoadFolderRecord(const CString& rootPath, const CString& relativePath, const BYTE* pidl,
                                 const DirEntryRefCountPtr& parent, LONGLONG* folderId, bool create);
    LONGLONG GetRootID(const CString& rootPath, const CString& relativePath, const BYTE* pidl, bool create);
    // Whether the folder is kept out of the catalogue: its own setting, else
    // its nearest ancestor's. cachedOnly answers from memory.
    // parent is the folder entry's parent, as the entry hands it over.
    virtual bool IsExcluded(const DirEntryRefCountPtr& parent, const RefCountPtr<CAsset>& asset, const BYTE* pidl,
                            bool cachedOnly);
    // Stores the setting in the catalogue and passes it to the cached folders below path.
    bool SetExcluded(const CString& path, bool on);
    // The in-memory setting only: 1 when on, else -1.
    int SetExcludedState(bool on);
    bool SetFolderTypeFlag(bool on);
    bool GetFolderTypeFlag();
    // Callers preset -1 and 0; keys below 2 mean no sort of the folder's own.
    bool GetFolderViewSort(LONG* sortKey, int* reversed);
    bool SetFolderViewSort(LONG sortKey, bool reversed);

protected:
    // A copy of the record, taken under the folder's lock.
    CDBFolderRec CopyRecord();
    // Re-reads the record, applies change and writes it back, so that a
    // change another object made for the same folder is kept. False without
    // a record or when a request fails.
    bool ChangeRecord(const std::function<void(CDBFolderRec&)>& change);

    CDataManager* const m_dataManager;
    CDBFolderRec m_record;
    std::atomic<bool> m_rootIdPending{true};
    bool m_recordPending = true;
    CRITICAL_SECTION m_lock;
    const int m_kind;
    const bool m_rootFlag;
    std::atomic<bool> m_trustedFs{false};
};
