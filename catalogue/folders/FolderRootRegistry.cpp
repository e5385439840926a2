#include "catalogue/folders/FolderRootRegistry.h"

#include "catalogue/assets/Asset.h"
#include "catalogue/data/DataManager.h"
#include "catalogue/entries/DirEntry.h"
#include "catalogue/entries/DirRefTable.h"
#include "catalogue/folders/RootInfo.h"
#include "core/path/PathStrings.h"
#include "core/shell/ItemIdList.h"
#include "platform/fs/Volume.h"

#include <utility>

namespace {

// Paths as long as the system's limit or longer name nothing.
constexpr int kMaxPathLength = 4096;

CString WithoutTrailingSeparator(CString path)
{
    SetTrailingBackslash(path, false);
    return path;
}

// A path's root part (the mount point that holds it, or the whole text of a
// built-in root's name) and the rest below it.
bool SplitRootPart(const CString& path, CString* rootPart, CString* rest)
{
    if (path.IsEmpty() || path.GetAt(0) != u'/') {
        *rootPart = path;
        rest->Empty();
        return !path.IsEmpty();
    }
    CString root = path;
    if (!StripToRoot(root))
        return false;
    *rootPart = WithoutTrailingSeparator(root);
    *rest = path.Mid(rootPart->GetLength());
    rest->TrimLeft(u'/');
    return true;
}

// The same for a path as given by a caller: "." and ".." resolved, no
// trailing separator.
bool SplitNormalPath(const CString& path, CString* rootPart, CString* rest)
{
    if (path.IsEmpty())
        return false;
    const CString normal = path.GetAt(0) == u'/' ? WithoutTrailingSeparator(NormalizePath(path.GetString())) : path;
    return SplitRootPart(normal, rootPart, rest);
}

bool FoldsCase(const CString& rootPart)
{
    if (rootPart.IsEmpty() || rootPart.GetAt(0) != u'/')
        return false;
    DWORD flags = 0;
    return GetVolumeInformationW(rootPart.GetString(), nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
           (flags & FILE_CASE_SENSITIVE_SEARCH) == 0;
}

// The cached entry that fits the request: with an item id list, the first
// (our lists are path based, so every entry of the path names the same
// item); with a parent, the one below that parent; else the first that is
// not the desktop's own.
DirEntryRefCountPtr PickCachedEntry(const std::vector<DirEntryRefCountPtr>& entries, const BYTE* pidl,
                                    const DirEntryRefCountPtr& parent)
{
    for (const DirEntryRefCountPtr& entry : entries) {
        if (PidlSize(pidl) > 2)
            return entry;
        if (parent ? entry->GetParent().GetPtr() == parent.GetPtr() : entry->GetTag() == 0)
            return entry;
    }
    return {};
}

} // namespace

CFolderRootRegistry::CFolderRootRegistry(CDataManager* owner) : m_owner(owner)
{
    InitializeCriticalSection(&m_lock);
}

CFolderRootRegistry::~CFolderRootRegistry()
{
    // Computer and Network let go of the top root first, so nothing keeps
    // it beyond its slot.
    for (RootSlot slot : {kComputerSlot, kNetworkSlot}) {
        if (m_roots[slot])
            m_roots[slot]->SetParent({});
    }
    for (auto slot = m_roots.rbegin(); slot != m_roots.rend(); ++slot)
        slot->Release();
    std::vector<DirEntryRefCountPtr> dropped;
    std::map<CString, std::unique_ptr<CRootInfo>> roots;
    {
        CriticalSectionLock lock(GetEntryHandleLock());
        roots.swap(m_rootMap);
        for (auto& [key, root] : roots)
            root->entryCache.Clear(dropped);
    }
    dropped.clear();
    // The folder caches go with their roots, outside the entry lock.
    roots.clear();
    DeleteCriticalSection(&m_lock);
}

DirEntryRefCountPtr CFolderRootRegistry::GetRoot(RootSlot slot) const
{
    CriticalSectionLock lock(GetEntryHandleLock());
    return m_roots[slot];
}

CRootInfo* CFolderRootRegistry::FindRoot(const CString& rootPart)
{
    const auto it = m_rootMap.find(rootPart);
    return it != m_rootMap.end() ? it->second.get() : nullptr;
}

DirEntryRefCountPtr CFolderRootRegistry::NewEntry(RefCountPtr<CAsset> asset, const BYTE* pidl,
                                                  const DirEntryRefCountPtr& parent, int desktopFlag, int rootCode)
{
    return DirEntryRefCountPtr(new CDirEntry(std::move(asset), pidl, parent, m_owner, desktopFlag, rootCode, &m_lock));
}

template <class MakeAsset>
DirEntryRefCountPtr CFolderRootRegistry::CacheNewEntry(CRootInfo* root, const CString& relativePath,
                                                       MakeAsset makeAsset, const BYTE* pidl,
                                                       const DirEntryRefCountPtr& parent, int desktopFlag,
                                                       int rootCode)
{
    CEntryList* list = root->entryCache.Find(relativePath);
    RefCountPtr<CAsset> asset = list != nullptr ? list->asset : makeAsset();
    DirEntryRefCountPtr entry = NewEntry(asset, pidl, parent, desktopFlag, rootCode);
    if (list != nullptr)
        list->entries.push_back(entry);
    else
        root->entryCache.Add(relativePath, entry, std::move(asset));
    return entry;
}

DirEntryRefCountPtr CFolderRootRegistry::GetDirEntryFromPath(const CString& path, const DirEntryRefCountPtr& parent,
                                                             const BYTE* pidl)
{
    if (path.IsEmpty() || path.GetLength() >= kMaxPathLength)
        return {};
    EntrySpec spec;
    spec.parent = parent;
    spec.pidl = pidl;
    return GetDirEntry(path, spec);
}

DirEntryRefCountPtr CFolderRootRegistry::GetDirEntry(const CString& path, const EntrySpec& spec)
{
    CString rootPart;
    CString rest;
    if (!SplitNormalPath(path, &rootPart, &rest))
        return {};
    return MakeDirEntry(rootPart, rest, spec);
}

CRootInfo* CFolderRootRegistry::MakeRoot(const CString& rootPart, const DirEntryRefCountPtr& parent,
                                         const BYTE* pidl, int desktopFlag, int rootCode)
{
    auto root = std::make_unique<CRootInfo>(FoldsCase(rootPart));
    root->rootAsset = RefCountPtr<CAsset>(new CAsset(rootPart, parent, m_owner, false));
    // Item id lists are path based: a mount point has its own, which the
    // lists of everything below it are built on.
    const PidlPtr ownPidl = pidl == nullptr ? PidlFromPath(std::u16string(rootPart.AsView())) : nullptr;
    root->rootEntries.push_back(
        NewEntry(root->rootAsset, pidl != nullptr ? pidl : ownPidl.get(), parent, desktopFlag, rootCode));
    CRootInfo* const made = root.get();
    m_rootMap[rootPart] = std::move(root);
    return made;
}

DirEntryRefCountPtr CFolderRootRegistry::MakeDirEntry(const CString& rootPart, const CString& rest,
                                                      const EntrySpec& spec)
{
    CriticalSectionLock lock(GetEntryHandleLock());
    CRootInfo* root = FindRoot(rootPart);
    if (root != nullptr) {
        const std::vector<DirEntryRefCountPtr>* entries = &root->rootEntries;
        if (!rest.IsEmpty()) {
            const CEntryList* list = root->entryCache.Find(rest);
            entries = list != nullptr ? &list->entries : nullptr;
        }
        if (entries != nullptr) {
            if (DirEntryRefCountPtr cached = PickCachedEntry(*entries, spec.pidl, spec.parent))
                return cached;
        }
    } else {
        const bool ownEntry = rest.IsEmpty();
        const DirEntryRefCountPtr rootParent = ownEntry && spec.parent ? spec.parent : GetRootParent(rootPart);
        if (!rootParent)
            return {};
        root = MakeRoot(rootPart, rootParent, ownEntry ? spec.pidl : nullptr, ownEntry ? spec.desktopFlag : 0,
                        ownEntry ? spec.rootCode : 0);
        if (ownEntry)
            return root->FirstEntry();
    }
    if (rest.IsEmpty()) {
        // Another entry of the root itself: another parent or identity.
        const DirEntryRefCountPtr parent = spec.parent ? spec.parent : root->FirstEntry()->GetParent();
        DirEntryRefCountPtr made = NewEntry(root->rootAsset, spec.pidl, parent, spec.desktopFlag, spec.rootCode);
        root->rootEntries.push_back(made);
        return made;
    }
    const DirEntryRefCountPtr parent = spec.parent ? spec.parent : GetParentInRoot(root, rest, spec.pidl);
    if (!parent)
        return {};
    const auto makeAsset = [&] {
        return RefCountPtr<CAsset>(new CAsset(rest, parent, root->FirstEntry(), m_owner, spec.isFolder, false));
    };
    return CacheNewEntry(root, rest, makeAsset, spec.pidl, parent, spec.desktopFlag, spec.rootCode);
}

DirEntryRefCountPtr CFolderRootRegistry::GetParentInRoot(CRootInfo* root, const CString& rest, const BYTE* pidl)
{
    const PidlPtr parentPidl = pidl != nullptr ? SplitPidl(pidl) : nullptr;
    const int separator = rest.ReverseFind(u'/');
    if (separator < 0)
        return root->FirstEntry();
    const CString folder = rest.Left(separator);
    if (const CEntryList* list = root->entryCache.Find(folder)) {
        if (DirEntryRefCountPtr cached = PickCachedEntry(list->entries, parentPidl.get(), {}))
            return cached;
    }
    const DirEntryRefCountPtr grandparent = GetParentInRoot(root, folder, parentPidl.get());
    if (!grandparent)
        return {};
    // A folder on the way to a path holds that path: it is a folder.
    const auto makeAsset = [&] {
        return RefCountPtr<CAsset>(new CAsset(folder, grandparent, root->FirstEntry(), m_owner, true, false));
    };
    return CacheNewEntry(root, folder, makeAsset, parentPidl.get(), grandparent, grandparent->GetTag(), RootCode::None);
}

DirEntryRefCountPtr CFolderRootRegistry::GetRootParent(const CString& rootPart)
{
    // Only mount points become roots on demand: built-in roots have names.
    if (rootPart.IsEmpty() || rootPart.GetAt(0) != u'/')
        return {};
    if (GetDriveTypeW(rootPart.GetString()) == DRIVE_REMOTE && m_roots[kNetworkSlot])
        return m_roots[kNetworkSlot];
    return m_roots[kComputerSlot];
}

CRootInfo* CFolderRootRegistry::FindRootInfo(const CString& rootPath)
{
    const CString rootPart = rootPath == u"/" ? rootPath : WithoutTrailingSeparator(rootPath);
    {
        CriticalSectionLock lock(GetEntryHandleLock());
        if (CRootInfo* root = FindRoot(rootPart))
            return root;
    }
    GetDirEntryFromPath(rootPart, {});
    CriticalSectionLock lock(GetEntryHandleLock());
    return FindRoot(rootPart);
}

DirEntryRefCountPtr CFolderRootRegistry::GetChildEntry(CRootInfo* root, const WIN32_FIND_DATAW& found,
                                                       const DirEntryRefCountPtr& parent)
{
    if (root == nullptr || !parent)
        return {};
    CString folder;
    parent->GetRelativePath(&folder);
    const CString name(found.cFileName);
    const CString key = folder.IsEmpty() ? name : folder + u"/" + name;
    DirEntryRefCountPtr cached;
    {
        CriticalSectionLock lock(GetEntryHandleLock());
        if (const CEntryList* list = root->entryCache.Find(key))
            cached = PickCachedEntry(list->entries, nullptr, parent);
        if (!cached) {
            const auto makeAsset = [&] {
                return RefCountPtr<CAsset>(new CAsset(found, parent, root->FirstEntry(), m_owner, false));
            };
            return CacheNewEntry(root, key, makeAsset, nullptr, parent, parent->GetTag(), RootCode::None);
        }
    }
    // Outside the entry lock: the asset takes its own.
    cached->GetAsset()->SetFileInfo(found);
    return cached;
}

void CFolderRootRegistry::OnEntryReleased(CDirEntry* entry)
{
    const RefCountPtr<CAsset>& asset = entry->GetAsset();
    if (!asset)
        return;
    const CString rest = asset->GetRelativePath();
    if (rest.IsEmpty())
        return; // roots stay until they are removed
    std::vector<DirEntryRefCountPtr> dropped;
    CriticalSectionLock lock(GetEntryHandleLock());
    if (CRootInfo* root = FindRoot(asset->GetRootPath()))
        root->entryCache.RemoveEntry(rest, entry->GetUniqueID(), dropped);
    // dropped goes here, after the cache is whole again: the release of the
    // entry's parent may come back for the parent's path.
}

bool CFolderRootRegistry::IsPathKnown(const CString& path)
{
    CString rootPart;
    CString rest;
    if (!SplitNormalPath(path, &rootPart, &rest))
        return false;
    CriticalSectionLock lock(GetEntryHandleLock());
    CRootInfo* root = FindRoot(rootPart);
    return root != nullptr && (rest.IsEmpty() || root->entryCache.Find(rest) != nullptr);
}

void CFolderRootRegistry::RemovePath(const CString& path, bool isFolder, CDirRefTable& droppedEntries)
{
    CString rootPart;
    CString rest;
    if (!SplitNormalPath(path, &rootPart, &rest))
        return;
    if (rest.IsEmpty()) {
        RemoveRoot(rootPart, droppedEntries);
        return;
    }
    std::vector<CEntryList> taken;
    CRootInfo* root = nullptr;
    {
        CriticalSectionLock lock(GetEntryHandleLock());
        root = FindRoot(rootPart);
        if (root == nullptr)
            return;
        // Only a folder has paths below it, so the subtree goes either way.
        taken = root->entryCache.TakePathAndBelow(rest);
    }
    for (const CEntryList& list : taken)
        droppedEntries.Append(list.entries.front());
    if (isFolder)
        root->folderCache.RemovePathAndBelow(rest);
    // The cache's handles go here, outside the entry lock.
}

void CFolderRootRegistry::RemoveRoot(const CString& rootPart, CDirRefTable& droppedEntries)
{
    std::unique_ptr<CRootInfo> root;
    std::vector<DirEntryRefCountPtr> dropped;
    {
        CriticalSectionLock lock(GetEntryHandleLock());
        const auto it = m_rootMap.find(rootPart);
        if (it == m_rootMap.end())
            return;
        root = std::move(it->second);
        m_rootMap.erase(it);
        root->entryCache.Clear(dropped);
    }
    for (const DirEntryRefCountPtr& entry : dropped)
        droppedEntries.Append(entry);
    for (const DirEntryRefCountPtr& entry : root->rootEntries)
        droppedEntries.Append(entry);
    // The root and its folders go outside the entry lock.
}

void CFolderRootRegistry::RenamePath(const DirEntryRefCountPtr& entry, const CString& oldPath,
                                     const CString& newName, const CString& newPath, PidlPtr newPidl,
                                     CDirRefTable& changedEntries)
{
    CString oldRoot;
    CString oldRest;
    if (!entry || !SplitNormalPath(oldPath, &oldRoot, &oldRest))
        return;
    CString newRoot;
    CString newRest;
    if (!SplitNormalPath(newPath, &newRoot, &newRest)) {
        CDirRefTable discarded;
        if (!oldRest.IsEmpty())
            RemovePath(oldPath, true, discarded);
        return;
    }
    if (oldRest.IsEmpty()) {
        RenameRoot(oldRoot, newRoot, changedEntries);
        return;
    }
    const bool isFolder = entry->IsFolder(1, 0, 0) != FALSE;
    CRootInfo* root = nullptr;
    std::vector<CEntryList> displaced;
    std::vector<CRootEntryCache::MovedList> moved;
    {
        CriticalSectionLock lock(GetEntryHandleLock());
        root = FindRoot(oldRoot);
        if (root == nullptr)
            return;
        moved = root->entryCache.MovePath(oldRest, newRest, isFolder, displaced);
    }
    if (moved.empty())
        return;
    // The moved handles keep every entry alive until its asset has the new
    // path, so no release looks for it under a key it left. Entries and
    // assets take their own locks, outside the entry lock.
    entry->Rename(newName, newRest, std::move(newPidl));
    changedEntries.Append(entry);
    for (const CRootEntryCache::MovedList& list : moved) {
        root->folderCache.MovePath(list.oldPath, list.newPath);
        const bool own = &list == &moved.front();
        if (!own)
            list.entries.front()->SetPath(list.newPath);
        for (const DirEntryRefCountPtr& element : list.entries) {
            if (element->IsSameEntry(entry))
                continue;
            element->ForgetItemIdList();
            changedEntries.Append(element);
        }
    }
}

void CFolderRootRegistry::RenameRoot(const CString& oldRootPart, const CString& newRootPart,
                                     CDirRefTable& changedEntries)
{
    DirEntryRefCountPtr rootEntry;
    {
        CriticalSectionLock lock(GetEntryHandleLock());
        const auto it = m_rootMap.find(oldRootPart);
        if (it == m_rootMap.end() || m_rootMap.count(newRootPart) != 0)
            return;
        std::unique_ptr<CRootInfo> root = std::move(it->second);
        m_rootMap.erase(it);
        rootEntry = root->FirstEntry();
        m_rootMap[newRootPart] = std::move(root);
    }
    rootEntry->SetPath(newRootPart);
    changedEntries.Append(rootEntry);
}
