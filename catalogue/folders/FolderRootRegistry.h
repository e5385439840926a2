#pragma once
// The roots above every folder the system shows, and the one maker of the
// entries that browsing hands around. A path, an item id list or a find
// record becomes an entry here; while anybody holds an entry of a path,
// every further look-up of that path answers with an entry on the same
// CAsset, so a new name or new metadata is seen by every view at once.
//
// Roots are the built-in places (the top root, Computer, the user's folders)
// and one root per mount point: the root part of a path is the mount point
// that holds it, the rest the path below it. Names below a root are told
// apart by case unless the root's file system folds case.
//
// Every read or change of the roots and of the entry caches happens under the
// process-wide entry-handle lock, which also guards the entries' counts: a
// release that leaves the cache's reference alone comes back here
// (OnEntryReleased) with that lock held. The registry leaves the lock before
// it calls into entries and assets that take their own.

#include "catalogue/entries/DirEntryRefCountPtr.h"
#include "catalogue/folders/VirtualFolder.h"
#include "core/locks/RefCountPtr.h"
#include "core/shell/ItemIdList.h"
#include "platform/fs/FindFile.h"
#include "platform/sync/CriticalSection.h"
#include "platform/text/CString.h"

#include <array>
#include <map>
#include <memory>

class CAsset;
class CDataManager;
class CDirEntry;
class CDirRefTable;
struct CRootInfo;
struct FolderObjectRequest;

// The root code every entry carries: which built-in root it is (0 for others).
namespace RootCode {
inline constexpr int None = 0;
inline constexpr int Desktop = 1;
inline constexpr int Computer = 2;
inline constexpr int Network = 3;
inline constexpr int Top = 4;
inline constexpr int OfflineMedia = 5;
inline constexpr int AppData = 6;
inline constexpr int Documents = 7;
inline constexpr int PrivateFolder = 8;
inline constexpr int UserFolder = 9;
inline constexpr int Pictures = 10;
inline constexpr int Videos = 11;
inline constexpr int Music = 12;
inline constexpr int Online = 15;
} // namespace RootCode

class CFolderRootRegistry {
public:
    // Slots of the root table.
    enum RootSlot {
        kTopSlot = 0,
        kOnlineSlot = 1,
        kAppDataSlot = 2,
        kOfflineMediaSlot = 3,
        kPrivateFolderSlot = 4,
        kDesktopSlot = 5,
        kComputerSlot = 6,
        kNetworkSlot = 7,
        kDocumentsSlot = 8,
        kUserFolderSlot = 9,
        kPicturesSlot = 10,
        kReservedSlot = 11,
        kLibrariesSlot = 13,
        kLinksSlot = 14,
        kRecentPlacesSlot = 15,
        kVideosSlot = 16,
        kMusicSlot = 17,
        kSlotCount = 18
    };
    // Keys and names of the roots that no path makes.
    static constexpr const WCHAR* kTopRootName = u"qel root";
    static constexpr const WCHAR* kComputerRootName = u"computer:";
    static constexpr const WCHAR* kNetworkRootName = u"network:";

    explicit CFolderRootRegistry(CDataManager* owner);
    CFolderRootRegistry(const CFolderRootRegistry&) = delete;
    CFolderRootRegistry& operator=(const CFolderRootRegistry&) = delete;
    ~CFolderRootRegistry();

    // Makes the built-in roots; once, before any other call.
    void Initialize();
    DirEntryRefCountPtr GetRoot(RootSlot slot) const;
    DirEntryRefCountPtr GetTopRoot() const { return GetRoot(kTopSlot); }
    DirEntryRefCountPtr GetComputerRoot() const { return GetRoot(kComputerSlot); }
    DirEntryRefCountPtr GetNetworkRoot() const { return GetRoot(kNetworkSlot); }
    DirEntryRefCountPtr GetDesktopRoot() const { return GetRoot(kDesktopSlot); }
    DirEntryRefCountPtr GetUserFolderRoot() const { return GetRoot(kUserFolderSlot); }
    DirEntryRefCountPtr GetDocumentsRoot() const { return GetRoot(kDocumentsSlot); }
    DirEntryRefCountPtr GetPicturesRoot() const { return GetRoot(kPicturesSlot); }

    // Empty handles for paths that cannot be resolved: empty or relative
    // paths, paths longer than the system's, roots without a parent.
    DirEntryRefCountPtr GetDirEntryFromPath(const CString& path, const DirEntryRefCountPtr& parent,
                                            const BYTE* pidl = nullptr);
    // The child that a find record names below parent, inside a root
    // already found: the listings' road.
    DirEntryRefCountPtr GetChildEntry(CRootInfo* root, const WIN32_FIND_DATAW& found,
                                      const DirEntryRefCountPtr& parent);
    // The root that holds rootPath, made when missing; null when it cannot
    // be made. Valid as long as the registry.
    CRootInfo* FindRootInfo(const CString& rootPath);

    // What the entry-handle release reports: only the cache still holds it.
    void OnEntryReleased(CDirEntry* entry);
    // Whether the root of the path exists and, below the root, whether any
    // entry of the path is alive.
    bool IsPathKnown(const CString& path);
    // After an item was deleted: forgets the entries of the path and, for a
    // folder, of everything below it, or the whole root when the path is one.
    // Appends the first entry of every forgotten path (every root entry of a
    // forgotten root) to droppedEntries, for the views.
    void RemovePath(const CString& path, bool isFolder, CDirRefTable& droppedEntries);
    // After entry was renamed or moved from oldPath to newPath: its entries,
    // and for a folder the entries below it, are found under the new paths
    // and carry them. Appends every entry whose path changed to
    // changedEntries. An empty newPath forgets oldPath instead.
    void RenamePath(const DirEntryRefCountPtr& entry, const CString& oldPath, const CString& newName,
                    const CString& newPath, PidlPtr newPidl, CDirRefTable& changedEntries);

    // The folder object of an entry, shared by all entries of its path.
    RefCountPtr<CVirtualFolder> GetFolderForEntry(const FolderObjectRequest& request);
    // After a folder's exclusion changed: the cached folders below it take it.
    void RefreshExclusion(const CString& rootPath, const CString& relativePath, bool on);

private:
    struct EntrySpec {
        const BYTE* pidl = nullptr;
        DirEntryRefCountPtr parent;
        bool isFolder = false;
        int desktopFlag = 0;
        int rootCode = 0;
    };

    DirEntryRefCountPtr GetDirEntry(const CString& path, const EntrySpec& spec);
    DirEntryRefCountPtr MakeDirEntry(const CString& rootPart, const CString& rest, const EntrySpec& spec);
    CRootInfo* MakeRoot(const CString& rootPart, const DirEntryRefCountPtr& parent, const BYTE* pidl,
                        int desktopFlag, int rootCode);
    DirEntryRefCountPtr GetParentInRoot(CRootInfo* root, const CString& rest, const BYTE* pidl);
    DirEntryRefCountPtr GetRootParent(const CString& rootPart);
    CRootInfo* FindRoot(const CString& rootPart);
    void RemoveRoot(const CString& rootPart, CDirRefTable& droppedEntries);
    void RenameRoot(const CString& oldRootPart, const CString& newRootPart, CDirRefTable& changedEntries);
    DirEntryRefCountPtr NewEntry(RefCountPtr<CAsset> asset, const BYTE* pidl, const DirEntryRefCountPtr& parent,
                                 int desktopFlag, int rootCode);
    // A new entry of the path below root, on the asset of the path's other
    // entries or else on the one makeAsset makes, kept in the entry cache.
    template <class MakeAsset>
    DirEntryRefCountPtr CacheNewEntry(CRootInfo* root, const CString& relativePath, MakeAsset makeAsset,
                                      const BYTE* pidl, const DirEntryRefCountPtr& parent, int desktopFlag,
                                      int rootCode);
    DirEntryRefCountPtr MakeVirtualRoot(const CString& name, int rootCode, const DirEntryRefCountPtr& parent);
    DirEntryRefCountPtr MakeSpecialFolderRoot(int csidl, int rootCode, int desktopFlag);
    RefCountPtr<CVirtualFolder> MakeRootFolder(const FolderObjectRequest& request);
    RefCountPtr<CVirtualFolder> MakeFolder(const FolderObjectRequest& request, int parentKind);

    CDataManager* const m_owner;
    std::array<DirEntryRefCountPtr, kSlotCount> m_roots;
    std::map<CString, std::unique_ptr<CRootInfo>> m_rootMap;
    // Lent to the entries for building their item id lists.
    CRITICAL_SECTION m_lock;
};
