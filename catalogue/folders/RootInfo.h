#pragma once
// What the folder-root registry keeps per root: the root's own entries and
// the asset they share, the root's folder object, the cache of the entries
// alive below the root (every entry of one relative path sharing one
// CAsset) and the cache of the folder objects below it.
//
// The root entries and the entry cache are read and changed only under the
// process-wide entry-handle lock. The folder cache has a lock of its own,
// never held while another lock is taken and never taken under the entry
// lock: folders take the entry lock under their own lock.

#include "catalogue/assets/Asset.h"
#include "catalogue/entries/DirEntryRefCountPtr.h"
#include "catalogue/folders/VirtualFolder.h"
#include "core/locks/RefCountPtr.h"
#include "platform/sync/CriticalSection.h"
#include "platform/text/CString.h"

#include <unordered_map>
#include <vector>


// The entries of one path and the asset they share.
struct CEntryList {
    std::vector<DirEntryRefCountPtr> entries;
    RefCountPtr<CAsset> asset;
};

class CRootEntryCache {
public:
    // keysFoldCase: the root's file system does not tell names apart by case.
    explicit CRootEntryCache(bool keysFoldCase) : m_foldCase(keysFoldCase) {}

    CString Key(const CString& relativePath) const;
    // Null for an empty path or a path without entries.
    CEntryList* Find(const CString& relativePath);
    CEntryList& Add(const CString& relativePath, const DirEntryRefCountPtr& entry, RefCountPtr<CAsset> asset);
    // Drops the cached handle of the entry with uniqueId. The dropped
    // handles go into dropped, which the caller lets go of after the cache is
    // consistent again: their releases may come back here.
    void RemoveEntry(const CString& relativePath, LONG uniqueId, std::vector<DirEntryRefCountPtr>& dropped);
    void Clear(std::vector<DirEntryRefCountPtr>& dropped);
    // The assets of relativePath and of every path below it (all for an
    // empty path).
    std::vector<RefCountPtr<CAsset>> AssetsAtAndBelow(const CString& relativePath) const;
    // Takes out the lists of relativePath and of every path below it: never
    // those of "x/a" or "ab" for "a".
    std::vector<CEntryList> TakePathAndBelow(const CString& relativePath);
    // A list that moved to another key, with the relative paths it moved
    // between.
    struct MovedList {
        CString oldPath;
        CString newPath;
        std::vector<DirEntryRefCountPtr> entries;
    };
    // Moves the list of oldPath, and with below set those of every path
    // below it, to the same places under newPath. An empty answer when
    // oldPath has no list; else its own list comes first. Lists that the
    // moved ones replace (entries made meanwhile for the new paths) go into
    // displaced, for the caller to let go of outside the entry lock.
    std::vector<MovedList> MovePath(const CString& oldPath, const CString& newPath, bool below,
                                    std::vector<CEntryList>& displaced);
    int GetPathCount() const noexcept { return static_cast<int>(m_lists.size()); }

private:
    const bool m_foldCase;
    std::unordered_map<CString, CEntryList> m_lists;
};

class CRootFolderCache {
public:
    explicit CRootFolderCache(bool keysFoldCase);
    CRootFolderCache(const CRootFolderCache&) = delete;
    CRootFolderCache& operator=(const CRootFolderCache&) = delete;
    ~CRootFolderCache();

    // The folder of the path, made by make when there is none yet.
    template <class Make>
    RefCountPtr<CVirtualFolder> GetFolder(const CString& relativePath, Make make)
    {
        CriticalSectionLock lock(m_lock);
        RefCountPtr<CVirtualFolder>& folder = m_folders[Key(relativePath)];
        if (!folder)
            folder = make();
        return folder;
    }
    // The folders strictly below relativePath (every one for the root) take
    // the exclusion state.
    void SetExcludedState(const CString& relativePath, bool on);
    // Forgets the folders of relativePath and below it.
    void RemovePathAndBelow(const CString& relativePath);
    // The folder of oldPath, when there is one, is kept under newPath.
    void MovePath(const CString& oldPath, const CString& newPath);
    void Clear();

private:
    CString Key(const CString& relativePath) const;

    const bool m_foldCase;
    CRITICAL_SECTION m_lock;
    std::unordered_map<CString, RefCountPtr<CVirtualFolder>> m_folders;
};

struct CRootInfo {
    explicit CRootInfo(bool keysFoldCase);
    ~CRootInfo();

    // The first is the root's own entry; others reach the root from another
    // parent or item id list.
    std::vector<DirEntryRefCountPtr> rootEntries;
    RefCountPtr<CAsset> rootAsset;
    RefCountPtr<CVirtualFolder> rootFolder;
    CRootEntryCache entryCache;
    CRootFolderCache folderCache;

    const DirEntryRefCountPtr& FirstEntry() const { return rootEntries.front(); }
};
