#include "catalogue/folders/RootInfo.h"

#include "catalogue/assets/Asset.h"
#include "catalogue/entries/DirEntry.h"

#include <utility>

namespace {

CString FoldedKey(const CString& path, bool foldCase)
{
    CString key = path;
    if (foldCase)
        key.MakeLower();
    return key;
}

// Whether key names path itself or lies below it. The path's own name must
// end at a separator, so that "ab" and "x/a" are not below "a". An empty path
// is the root, above everything.
bool IsAtOrBelow(const CString& key, const CString& path)
{
    if (path.IsEmpty() || key == path)
        return true;
    return key.GetLength() > path.GetLength() && key.GetAt(path.GetLength()) == u'/' &&
           key.Left(path.GetLength()) == path;
}

bool IsBelow(const CString& key, const CString& path)
{
    return key != path && IsAtOrBelow(key, path);
}

} // namespace

CRootInfo::CRootInfo(bool keysFoldCase) : entryCache(keysFoldCase), folderCache(keysFoldCase) {}

CRootInfo::~CRootInfo() = default;

CString CRootEntryCache::Key(const CString& relativePath) const
{
    return FoldedKey(relativePath, m_foldCase);
}

CEntryList* CRootEntryCache::Find(const CString& relativePath)
{
    if (relativePath.IsEmpty())
        return nullptr;
    const auto it = m_lists.find(Key(relativePath));
    return it != m_lists.end() ? &it->second : nullptr;
}

CEntryList& CRootEntryCache::Add(const CString& relativePath, const DirEntryRefCountPtr& entry,
                                 RefCountPtr<CAsset> asset)
{
    CEntryList& list = m_lists[Key(relativePath)];
    list.entries.push_back(entry);
    list.asset = std::move(asset);
    return list;
}

void CRootEntryCache::RemoveEntry(const CString& relativePath, LONG uniqueId,
                                  std::vector<DirEntryRefCountPtr>& dropped)
{
    const auto it = m_lists.find(Key(relativePath));
    if (it == m_lists.end())
        return;
    std::vector<DirEntryRefCountPtr>& entries = it->second.entries;
    for (auto element = entries.rbegin(); element != entries.rend(); ++element) {
        if ((*element)->GetUniqueID() != uniqueId)
            continue;
        const auto index = static_cast<std::size_t>(std::distance(element, entries.rend()) - 1);
        if (entries.size() > 1)
            it->second.asset->SetOwnerEntry(entries[index == 0 ? 1 : 0].GetPtr(), true);
        dropped.push_back(std::move(*element));
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
        break;
    }
    if (entries.empty()) {
        // The asset goes with the list's last entry.
        m_lists.erase(it);
    }
}

void CRootEntryCache::Clear(std::vector<DirEntryRefCountPtr>& dropped)
{
    for (auto& [key, list] : m_lists) {
        for (DirEntryRefCountPtr& entry : list.entries)
            dropped.push_back(std::move(entry));
    }
    m_lists.clear();
}

std::vector<RefCountPtr<CAsset>> CRootEntryCache::AssetsAtAndBelow(const CString& relativePath) const
{
    const CString path = Key(relativePath);
    std::vector<RefCountPtr<CAsset>> assets;
    for (const auto& [key, list] : m_lists) {
        if (IsAtOrBelow(key, path))
            assets.push_back(list.asset);
    }
    return assets;
}

std::vector<CEntryList> CRootEntryCache::TakePathAndBelow(const CString& relativePath)
{
    std::vector<CEntryList> taken;
    if (relativePath.IsEmpty())
        return taken;
    const CString path = Key(relativePath);
    for (auto it = m_lists.begin(); it != m_lists.end();) {
        if (IsAtOrBelow(it->first, path)) {
            taken.push_back(std::move(it->second));
            it = m_lists.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

std::vector<CRootEntryCache::MovedList> CRootEntryCache::MovePath(const CString& oldPath, const CString& newPath,
                                                                  bool below, std::vector<CEntryList>& displaced)
{
    std::vector<MovedList> moved;
    const CString oldKey = Key(oldPath);
    const auto own = m_lists.find(oldKey);
    if (own == m_lists.end())
        return moved;
    moved.push_back({oldPath, newPath, own->second.entries});
    std::vector<std::pair<CString, CEntryList>> lists;
    lists.emplace_back(Key(newPath), std::move(own->second));
    m_lists.erase(own);
    for (auto it = below ? m_lists.begin() : m_lists.end(); it != m_lists.end();) {
        if (!IsBelow(it->first, oldKey)) {
            ++it;
            continue;
        }
        // The asset keeps the path's own case; the key may be folded.
        const CString path = it->second.asset->GetRelativePath();
        const CString movedPath = newPath + path.Mid(oldPath.GetLength());
        moved.push_back({path, movedPath, it->second.entries});
        lists.emplace_back(Key(movedPath), std::move(it->second));
        it = m_lists.erase(it);
    }
    for (auto& [key, list] : lists) {
        CEntryList& slot = m_lists[key];
        if (!slot.entries.empty())
            displaced.push_back(std::move(slot));
        slot = std::move(list);
    }
    return moved;
}

CRootFolderCache::CRootFolderCache(bool keysFoldCase) : m_foldCase(keysFoldCase)
{
    InitializeCriticalSection(&m_lock);
}

CRootFolderCache::~CRootFolderCache()
{
    Clear();
    DeleteCriticalSection(&m_lock);
}

CString CRootFolderCache::Key(const CString& relativePath) const
{
    return FoldedKey(relativePath, m_foldCase);
}

void CRootFolderCache::SetExcludedState(const CString& relativePath, bool on)
{
    const CString path = Key(relativePath);
    std::vector<RefCountPtr<CVirtualFolder>> below;
    {
        CriticalSectionLock lock(m_lock);
        for (const auto& [key, folder] : m_folders) {
            if (IsBelow(key, path))
                below.push_back(folder);
        }
    }
    // Outside the cache's lock: a folder's lock is taken before the entry
    // lock, which is taken before the cache's.
    for (const RefCountPtr<CVirtualFolder>& folder : below)
        folder->SetExcludedState(on);
}

void CRootFolderCache::RemovePathAndBelow(const CString& relativePath)
{
    const CString path = Key(relativePath);
    std::vector<RefCountPtr<CVirtualFolder>> removed;
    {
        CriticalSectionLock lock(m_lock);
        for (auto it = m_folders.begin(); it != m_folders.end();) {
            if (!path.IsEmpty() && IsAtOrBelow(it->first, path)) {
                removed.push_back(std::move(it->second));
                it = m_folders.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The folders go outside the cache's lock: their last release may take
    // the entry lock.
}

void CRootFolderCache::MovePath(const CString& oldPath, const CString& newPath)
{
    RefCountPtr<CVirtualFolder> replaced;
    CriticalSectionLock lock(m_lock);
    const auto it = m_folders.find(Key(oldPath));
    if (it == m_folders.end())
        return;
    RefCountPtr<CVirtualFolder> folder = std::move(it->second);
    m_folders.erase(it);
    replaced = std::exchange(m_folders[Key(newPath)], std::move(folder));
}

void CRootFolderCache::Clear()
{
    std::unordered_map<CString, RefCountPtr<CVirtualFolder>> folders;
    {
        CriticalSectionLock lock(m_lock);
        folders.swap(m_folders);
    }
}
