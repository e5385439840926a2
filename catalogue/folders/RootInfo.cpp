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
    const CString prefix = path + u"/";
    std::vector<RefCountPtr<CAsset>> assets;
    for (const auto& [key, list] : m_lists) {
        if (path.IsEmpty() || key == path || key.Left(prefix.GetLength()) == prefix)
            assets.push_back(list.asset);
    }
    return assets;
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
    CString prefix = Key(relativePath);
    if (!prefix.IsEmpty())
        prefix += u'/';
    std::vector<RefCountPtr<CVirtualFolder>> below;
    {
        CriticalSectionLock lock(m_lock);
        for (const auto& [key, folder] : m_folders) {
            if (key.Left(prefix.GetLength()) == prefix && key.GetLength() > prefix.GetLength())
                below.push_back(folder);
        }
    }
    // Outside the cache's lock: a folder's lock is taken before the entry
    // lock, which is taken before the cache's.
    for (const RefCountPtr<CVirtualFolder>& folder : below)
        folder->SetExcludedState(on);
}

void CRootFolderCache::Clear()
{
    std::unordered_map<CString, RefCountPtr<CVirtualFolder>> folders;
    {
        CriticalSectionLock lock(m_lock);
        folders.swap(m_folders);
    }
}
