#pragma once
// One item of a folder view: a file, a folder, a drive or folder root, an
// item inside an archive or a private folder, an online item. An entry binds
// the item's catalogue record (its CAsset), the folder object that lists and
// changes the item when it is itself a folder (made on first use), and the
// item's identity (its item id list). Entries live on the heap, are shared
// between threads through DirEntryRefCountPtr and are deleted when the last
// handle lets go.
//
// Locks, and the order in which they nest. Window, browse, scan and thumbnail
// threads use one entry at the same time.
//   1. The entry-handle lock (GetEntryHandleLock) is taken by releases that
//      may end an entry's life and by the folder-root registry's cache. A
//      thread may release handles while it holds any other lock, so under the
//      handle lock only the registry's locks and innermost locks are taken:
//      the registry finds an entry by its path, which the asset's path lock
//      (innermost) guards apart from the asset's row lock.
//   2. An entry's name lock (m_csName) guards its display name, its
//      folder-identifier request and its path changes. Under it the entry's
//      asset takes its lock.
//   3. An asset's lock (CAsset) guards its row. Under it the asset asks its
//      parent entry for the folder identifier, which takes the parent's name
//      lock: locks are always taken child first, parent after, never the other
//      way. The asset lets its lock go while it asks a folder entry whether a
//      path exists, because folder objects may call back into the asset.
//   4. The member lock (m_csMembers: parent, folder object, link target),
//      the item-id-list lock (m_pidlLock, normally the registry's) and the
//      asset's path lock are innermost: nothing else is taken under them, so
//      an asset holding its lock may ask its own entry about them.

#include "catalogue/common/TriState.h"
#include "catalogue/entries/DirEntryAssetOperations.h"
#include "catalogue/entries/DirEntryRefCountPtr.h"
#include "core/locks/RefCountPtr.h"
#include "core/shell/ItemIdList.h"
#include "core/shell/ShellFolder.h"
#include "platform/fs/FindFile.h"
#include "platform/sync/CriticalSection.h"
#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

class CAsset;
class CDataManager;
class CDBAssetRec;
class CDIBPtr;
class CThumbnailCache;
class CDirRefTable;
class CVirtualFolder;
class Image;
class MetadataValue;

class CDirEntry {
public:
    // The asset is the item's record; parent the containing folder's entry
    // (empty for roots); pidlLock guards building the item id list (the
    // registry passes its own; null gives the entry a lock of its own).
    CDirEntry(RefCountPtr<CAsset> asset, const BYTE* pidl, DirEntryRefCountPtr parent, CDataManager* dataManager,
              int tag, int rootKind, CRITICAL_SECTION* pidlLock);
    // An ordinary item (root kind 0) that inherits its parent's tag.
    CDirEntry(RefCountPtr<CAsset> asset, const BYTE* pidl, DirEntryRefCountPtr parent, CDataManager* dataManager,
              CRITICAL_SECTION* pidlLock);
    CDirEntry(const CDirEntry&) = delete;
    CDirEntry& operator=(const CDirEntry&) = delete;

    // Process-unique, the first entry of a process gets 1.
    LONG GetUniqueID() const noexcept { return m_uniqueId; }
    bool IsSameEntry(const DirEntryRefCountPtr& other) const noexcept
    {
        return other && other->m_uniqueId == m_uniqueId;
    }
    virtual int GetTag() { return m_tag; }
    int GetRootKind() const noexcept { return m_rootKind; }
    // Null for an entry made outside a window set.
    CDataManager* GetDataManager() const noexcept { return m_dataManager; }
    const RefCountPtr<CAsset>& GetAsset() const noexcept { return m_asset; }
    // With follow set, a shortcut answers with its target's parent.
    DirEntryRefCountPtr GetParent(int follow = 0);
    virtual void SetParent(const DirEntryRefCountPtr& parent);

    // Paths and identity, answered by the asset. With follow set, a
    // shortcut answers with its target's (an unresolved one with an empty
    // path but its own other answers).
    virtual void GetPath(CString* path, int follow = 0);
    virtual void GetRelativePath(CString* path);
    virtual void GetRootPath(CString* path);
    virtual void GetFileName(CString* name, int follow = 0);
    virtual void SetPath(const CString& path);
    // The new path of a renamed item, and its new item id list (null: built
    // again when next asked).
    virtual void Rename(const CString& newName, const CString& newPath, PidlPtr newPidl);
    virtual LONG GetAssetID(int mode = 0);
    // Mode 1 counts archive files as folders. Without resolve, a shortcut
    // answers only through a target resolved before.
    virtual BOOL IsFolder(int mode, int follow = 1, int resolve = 1);
    virtual BOOL IsLink();
    virtual BOOL IsShellLibrary();
    // Enters the asset's lock and hands out its row; null (lock not taken)
    // without a row.
    virtual CDBAssetRec* LockAsset();
    virtual void UnlockAsset();

    // Names and identity for the views and the shell.
    virtual void GetDisplayName(CString* name);
    virtual void SetDisplayName(const CString& name);
    // The entry a shortcut names, resolved once and kept until refresh; null
    // for other entries and shortcuts without an existing target.
    virtual void GetLinkTarget(DirEntryRefCountPtr* target, int refresh, int cachedOnly);
    // A copy of the item id list, built on first use (a shortcut's target's
    // with follow set).
    virtual PidlPtr GetPidl(int follow);
    // A copy of the item id list; when it was never built, the list is made
    // for the caller only. 1 when the list is the entry's.
    virtual int CopyPidl(PidlPtr* pidl);
    // The folder the item id list names; nothing for files.
    virtual std::optional<ShellFolder> GetShellFolder();

    // Folder operations, answered by the folder object; 0 without one.
    virtual int GetFolderKind();
    virtual int ListFolder(CDirRefTable& receiver, bool listEverything);
    virtual BOOL IsItemFolder(const BYTE* pidl, const CString& path);
    virtual BOOL FolderPathExists(const CString& path);
    virtual BOOL GetFolderID(LONG* folderId, BOOL refresh);
    virtual BOOL IsCatalogDisabled(int mode, BOOL resolve);

    // Answered by the asset. Exists follows a shortcut when asked to; a
    // shortcut's caption is its target's.
    virtual BOOL GetFileSize(double* size, int mode);
    virtual BOOL Exists(int refresh, int follow);
    virtual BOOL IsSameAsset(const DirEntryRefCountPtr& other);
    virtual BOOL SetCaption(const CString& text, int setterMode, int noCompare);
    BOOL IsOfflineFolder();
    // The picture of one of this folder's items; null without a folder object.
    std::unique_ptr<Image> OpenImageFromEntry(const DirEntryRefCountPtr& item, int mode);
    std::unique_ptr<Image> OpenImageFromFile(const CString& path, int mode);

    // True when the folder object exists or could be made now; files never
    // get one. A failed attempt is repeated on the next call.
    BOOL EnsureFolder();
    // Where folder operations see this item: a context entry (the registry's
    // entry for this path) for items of a library, and the parent.
    void GetParentContext(DirEntryRefCountPtr* context, DirEntryRefCountPtr* parent);

    // A metadata field's value, answered by the asset (field 4, the display
    // name, by the entry). Without resolve, a shortcut answers only through a
    // target resolved before. Items on picture discs are read from the
    // catalogue only.
    virtual BOOL GetMetadataValue(int field, MetadataValue* value, int mode, int resolve);
    // Non-zero flags mark the change for the catalogue's change notices.
    virtual BOOL SetMetadataValue(int field, const MetadataValue* value, int mode, DWORD flags);
    // A new value filled by GetMetadataValue, handed out only when it was
    // filled (out stays as it was otherwise); FreeMetadataValue frees it.
    virtual BOOL NewMetadataValue(int field, MetadataValue** out, int mode, int resolve);
    virtual void FreeMetadataValue(MetadataValue* value);

    // The operations the asset answers (see DirEntryAssetOperations.h); an
    // entry without an asset answers 0, false, empty or null.
#define KORVANE_DECLARE_ENTRY_OPERATION(rule, ret, name, assetName, params, args) virtual ret name params;
    KORVANE_DIRENTRY_ASSET_OPERATIONS(KORVANE_DECLARE_ENTRY_OPERATION)
#undef KORVANE_DECLARE_ENTRY_OPERATION

    // The folder registry closes the folder object it holds open for this item.
    virtual void CloseOpenFolder();
    // Whether the item opens as a folder in the views.
    virtual BOOL IsNavigable();
    // Items that are not catalogued from their folder but from offline
    // media, or every item of a data manager made with its mode flag.
    virtual BOOL IsOfflineItem();
    // Not a folder; the answer is kept until refresh. Without resolve a
    // shortcut answers only through a target resolved before.
    virtual BOOL IsFileLike(int refresh, int resolve);
    // Folders under the roots of kind 1 or 7, and folders that are no
    // picture disc; an item without a folder object asks its parent.
    virtual BOOL IsContainer();
    // The folder object is an archive (or a private archive), a picture disc.
    virtual BOOL IsArchive(int follow);
    virtual BOOL IsPictureDisc(int follow);
    // Root-kind tests.
    virtual BOOL IsSpecialRoot();
    virtual BOOL IsUnderRootKind1();
    virtual BOOL IsUnderRootKind7();
    virtual BOOL IsUnderRootKind2();
    virtual BOOL IsUnderRootKind3();
    virtual BOOL IsRootKind1();
    virtual BOOL IsRootKind7();
    virtual BOOL IsRootKind2();
    virtual BOOL IsRootKind3();
    virtual BOOL IsRootKind9();
    virtual BOOL IsRootKind10();
    virtual BOOL IsRootKind4();
    virtual BOOL IsRootKind5();
    virtual BOOL IsRootKind6();
    virtual BOOL IsRootKind8();
    virtual BOOL IsRootKind16();
    virtual BOOL IsRootKind15();
    // Writes the path and the entry's, the asset's and the catalogue's
    // identifiers to the debug output.
    virtual void DumpToDebugger();
    // The catalogue folder identifier of the parent; 0 without a parent.
    virtual LONG GetParentFolderID(int follow);
    virtual bool ClearCategoryPosition(LONG categoryId, bool save);
    virtual bool ClearCollectionPosition(LONG collectionId, bool save);
    // Asks the asset again about its ".wav" note (reloading when asked) and its embedded one.
    virtual void RefreshAudioNote(bool reload);
    // Writes the asset's changed fields unless the item stays out of the catalogue.
    virtual bool SaveAsset(bool add, int flag);
    virtual BOOL AlwaysFalse();
    // The user's cloud-storage folder and the second look-up, which yields no folder.
    virtual BOOL IsOneDriveFolder();
    virtual BOOL IsOneDriveRoot();
    virtual BOOL IsOneDriveAltRoot();
    // Whether the entry has, or can make now, its folder object; and the opposite
    // question without making one.
    virtual BOOL HasFolder();
    virtual BOOL HasNoFolder();
    // A folder object that is no top root's.
    virtual BOOL IsNonRootFolder();
    // File-system folders only (not libraries).
    virtual BOOL IsFileFolder();
    // 7 for file folders, 0 for others and without a folder object.
    virtual int FolderOption();
    // The identifier the folder object holds; 0 without one.
    virtual LONG GetFolderIDValue();
    // The catalogue's thumbnail of item (a shortcut's target's), found by
    // its asset identifier or else by its folder and name; of the kind for
    // offline items when this entry is one. False when there is none.
    virtual BOOL GetThumbnail(const DirEntryRefCountPtr& item, CDIBPtr* out);
    // The item's original from the originals folder, marked as such; null
    // when none is kept or the format cannot be saved.
    virtual std::unique_ptr<Image> OpenOriginalImage();
    // Width and height of the original, else of the picture; zeros when
    // nothing opens. A raw picture turned by 90 or 270 degrees, or by an
    // unknown angle, answers them swapped and sets swapped.
    virtual void GetImageSize(int size[2], int* swapped);

protected:
    // Only the last handle deletes an entry.
    virtual ~CDirEntry();

private:
    friend class DirEntryRefCountPtr;

    RefCountPtr<CVirtualFolder> GetFolder();
    // The target that an operation with a follow argument answers from; null
    // when the entry is no shortcut or the target does not resolve.
    DirEntryRefCountPtr FollowLink(int follow, int resolve = 1);
    DirEntryRefCountPtr ResolveLinkTarget();
    CString ComputeDisplayName();
    CString FolderDisplayName(int kind);
    int BuildPidl(PidlPtr* pidl);

    // The parent's answer to op; false without a parent.
    BOOL AskParent(BOOL (CDirEntry::*op)());

    std::atomic<LONG> m_refCount{0};
    CDataManager* const m_dataManager;
    const LONG m_uniqueId;
    const int m_tag;
    const int m_rootKind;
    const RefCountPtr<CAsset> m_asset;
    DirEntryRefCountPtr m_parent;
    RefCountPtr<CVirtualFolder> m_folder;
    PidlPtr m_pidl;
    TriState m_pidlStale{true};

    CString m_displayName;
    DirEntryRefCountPtr m_linkTarget;
    TriState m_linkUnresolved{true};
    TriState m_isFile;

    CRITICAL_SECTION m_csName;
    CRITICAL_SECTION m_csMembers;
    CRITICAL_SECTION m_csOwnPidl;
    CRITICAL_SECTION* const m_pidlLock;

public:
    // After the item moved: the item id list is built again from the new
    // path when next asked, and the display name computed again.
    void ForgetItemIdList();
};
