#include "catalogue/groups/GroupTable.h"

#include "catalogue/data/DataManager.h"
#include "catalogue/data/MetadataGrouper.h"
#include "catalogue/data/UniqueIDSet.h"
#include "catalogue/entries/DirEntry.h"
#include "core/format/ResourceStrings.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const WCHAR* kUngroupedTitle = u"NULL GROUP";
constexpr int kPreviewEntries = 4;

} // namespace

CGroupTable::CGroupTable(const CMetadataGrouper& grouper, const ResourceStrings& strings)
    : CGroupTable(grouper, strings, -1, -1, 0)
{
}

CGroupTable::CGroupTable(const CMetadataGrouper& grouper, const ResourceStrings& strings, int nFieldID, int nParam,
                         int bDescending)
    : m_grouper(grouper), m_strings(strings), m_nFieldID(nFieldID), m_nParam(nParam), m_bDescending(bDescending)
{
    m_groups.SetOwner(true);
}

CString CGroupTable::LoadText(UINT id) const
{
    return CString(m_strings.LoadString(id).value_or(std::u16string()));
}

CString CGroupTable::NoValueTitle(int fieldId) const
{
    CString title;
    m_grouper.GetNoValueTitle(fieldId, title);
    return title;
}

int CGroupTable::InsertSorted(CGroup* group)
{
    if (group == nullptr)
        return -1;
    const CGroup* const* groups = m_groups.begin();
    const auto place = std::upper_bound(groups, groups + m_groups.GetCount(), group,
                                        [](const CGroup* probe, const CGroup* g) { return probe->IsBefore(g); });
    const int index = static_cast<int>(place - groups);
    m_groups.InsertAt(index, group);
    return index;
}

CGroup* CGroupTable::FindOrMakeGroup(GroupHeading heading)
{
    heading.fieldId = m_nFieldID;
    heading.descending = m_bDescending;
    CGroup* const* groups = m_groups.begin();
    CGroup* const* end = groups + m_groups.GetCount();
    CGroup* const* place = std::lower_bound(
        groups, end, heading, [](const CGroup* g, const GroupHeading& h) { return g->GetHeading().IsBefore(h); });
    if (place != end && (*place)->GetHeading().IsEqual(heading))
        return *place;
    auto* group = new CGroup(std::move(heading));
    InsertSorted(group);
    return group;
}

void CGroupTable::AddEntry(DirEntryRefCountPtr entry)
{
    if (!entry)
        return;
    const int fieldId = m_nFieldID;
    std::vector<GroupHeading> headings;
    auto addHeading = [&headings](const CString& title, int category, ULONGLONG key) {
        headings.push_back({.title = title, .category = category, .key = key});
    };
    if (fieldId == -1) {
        addHeading(kUngroupedTitle, GroupHeading::kUngrouped, 0);
    } else if (fieldId == GroupHeading::kKeywordField) {
        std::vector<CString> keywords;
        if (!m_grouper.GetGroupTitles(entry, keywords))
            addHeading(LoadText(kFoldersTitleId), GroupHeading::kFolders, 0);
        else if (keywords.empty())
            addHeading(NoValueTitle(fieldId), GroupHeading::kNoValue, 0);
        for (CString& keyword : keywords)
            headings.push_back({.title = std::move(keyword), .category = GroupHeading::kValue});
    } else {
        CString title;
        ULONGLONG key = 0;
        if (!m_grouper.GetGroupTitle(entry, title, fieldId, m_nParam, key))
            addHeading(LoadText(kFoldersTitleId), GroupHeading::kFolders, 0);
        else if (title.IsEmpty())
            addHeading(NoValueTitle(fieldId), GroupHeading::kNoValue, 0);
        else
            addHeading(title, GroupHeading::kValue, key);
    }
    // The table's field and direction are filled in under the lock.
    Lock lock(m_cs);
    for (GroupHeading& heading : headings)
        FindOrMakeGroup(std::move(heading))->AddEntry(entry);
}

void CGroupTable::AddEntriesToOneGroup(const CDirRefTable& table)
{
    if (table.GetCount() == 0)
        return;
    Lock lock(m_cs);
    GroupHeading heading = IsGrouped() ? GroupHeading{.title = LoadText(kOtherEntriesTitleId),
                                                      .category = GroupHeading::kNoValue}
                                       : GroupHeading{.title = kUngroupedTitle, .category = GroupHeading::kUngrouped};
    FindOrMakeGroup(std::move(heading))->AddEntries(table);
}

void CGroupTable::AddEntriesToFallbackGroups(const CDirRefTable& table)
{
    Lock lock(m_cs);
    if (!IsGrouped()) {
        if (m_groups.GetCount() == 0)
            InsertSorted(new CGroup(kUngroupedTitle, -1, GroupHeading::kUngrouped, m_bDescending, 0));
        GroupAt(0)->AddEntries(table);
        return;
    }
    const GroupHeading folders{.title = LoadText(kFoldersTitleId), .category = GroupHeading::kFolders};
    const GroupHeading noValue{.title = NoValueTitle(m_nFieldID), .category = GroupHeading::kNoValue};
    for (const DirEntryRefCountPtr& entry : table)
        FindOrMakeGroup(entry->IsFolder(0, 1, 1) ? folders : noValue)->AddEntry(entry);
}

void CGroupTable::InsertEntryAt(int nGroup, int i, DirEntryRefCountPtr entry)
{
    Lock lock(m_cs);
    if (CGroup* group = GroupAt(nGroup))
        group->InsertEntryAt(i, std::move(entry));
    else
        AddEntry(std::move(entry));
}

void CGroupTable::RemoveGroupIfEmpty(int nGroup)
{
    if (CGroup* group = GroupAt(nGroup); group != nullptr && group->GetCount(1) <= 0)
        m_groups.RemoveAt(nGroup);
}

void CGroupTable::RemoveEntryAt(int nGroup, int i)
{
    Lock lock(m_cs);
    if (CGroup* group = GroupAt(nGroup)) {
        group->RemoveEntryAt(i);
        RemoveGroupIfEmpty(nGroup);
    }
}

void CGroupTable::RemoveEntries(const CDirRefTable& table)
{
    Lock lock(m_cs);
    for (const DirEntryRefCountPtr& removed : table) {
        for (int g = m_groups.GetCount() - 1; g >= 0; --g) {
            CGroup* group = GroupAt(g);
            for (int i = group->GetCount(1) - 1; i >= 0; --i) {
                if (group->GetEntry(i)->IsSameAsset(removed)) {
                    group->RemoveEntryAt(i);
                    RemoveGroupIfEmpty(g);
                    break;
                }
            }
        }
    }
}

bool CGroupTable::ReplaceEntry(DirEntryRefCountPtr oldEntry, DirEntryRefCountPtr newEntry)
{
    if (!oldEntry || !newEntry)
        return false;
    Lock lock(m_cs);
    bool replaced = false;
    for (CGroup* group : m_groups) {
        for (int i = 0; i < group->GetCount(1); ++i) {
            if (group->GetEntry(i)->IsSameEntry(oldEntry)) {
                group->SetEntryAt(i, newEntry);
                replaced = true;
                break;
            }
        }
    }
    return replaced;
}

bool CGroupTable::RefreshEntry(DirEntryRefCountPtr entry)
{
    if (!entry)
        return false;
    CDataManager* dataManager = entry->GetDataManager();
    if (dataManager == nullptr)
        return false;
    CString path;
    entry->GetPath(&path, 0);
    Lock lock(m_cs);
    bool refreshed = false;
    for (CGroup* group : m_groups) {
        for (int i = 0; i < group->GetCount(1); ++i) {
            const DirEntryRefCountPtr current = group->GetEntry(i);
            if (!current->IsSameAsset(entry))
                continue;
            const DirEntryRefCountPtr fresh = dataManager->GetDirEntryFromPath(path, current->GetParent(0));
            if (fresh) {
                group->SetEntryAt(i, fresh);
                refreshed = true;
            }
            break;
        }
    }
    return refreshed;
}

bool CGroupTable::ContainsEntry(DirEntryRefCountPtr entry) const
{
    if (!entry)
        return false;
    const int id = entry->GetUniqueID();
    Lock lock(m_cs);
    for (const CGroup* group : m_groups)
        for (int i = 0; i < group->GetCount(1); ++i)
            if (group->GetEntry(i)->GetUniqueID() == id)
                return true;
    return false;
}

int CGroupTable::GetGroupCount() const
{
    Lock lock(m_cs);
    return m_groups.GetCount();
}

int CGroupTable::GetGroupEntryCount(int nGroup, int bCountFolders) const
{
    Lock lock(m_cs);
    const CGroup* group = GroupAt(nGroup);
    return group != nullptr ? group->GetCount(bCountFolders) : 0;
}

int CGroupTable::GetTotalCount(int bCountFolders) const
{
    Lock lock(m_cs);
    int total = 0;
    for (const CGroup* group : m_groups)
        total += group->GetCount(bCountFolders);
    return total;
}

bool CGroupTable::GetGroupTitle(int nGroup, CString& out) const
{
    Lock lock(m_cs);
    const CGroup* group = GroupAt(nGroup);
    if (group == nullptr)
        return false;
    out = group->GetTitle();
    return true;
}

DirEntryRefCountPtr CGroupTable::GetEntry(int nGroup, int i) const
{
    Lock lock(m_cs);
    const CGroup* group = GroupAt(nGroup);
    return group != nullptr ? group->GetEntry(i) : DirEntryRefCountPtr();
}

void CGroupTable::GetFirstEntries(int nGroup, CDirRefTable& out) const
{
    Lock lock(m_cs);
    const CGroup* group = GroupAt(nGroup);
    if (group == nullptr)
        return;
    const int count = std::min(kPreviewEntries, group->GetCount(1));
    for (int i = 0; i < count; ++i)
        out.Append(group->GetEntry(i));
}

void CGroupTable::GetAllEntries(CDirRefTable& out) const
{
    Lock lock(m_cs);
    for (const CGroup* group : m_groups)
        group->AppendEntriesTo(out);
}

void CGroupTable::GetDistinctEntries(CDirRefTable& out) const
{
    Lock lock(m_cs);
    CUniqueIDSet seen;
    for (const CGroup* group : m_groups) {
        for (int i = 0; i < group->GetCount(1); ++i) {
            DirEntryRefCountPtr entry = group->GetEntry(i);
            const int id = entry->GetUniqueID();
            if (seen.Contains(id))
                continue;
            seen.Add(id);
            out.Append(std::move(entry));
        }
    }
}

LONGLONG CGroupTable::GetTotalFileSize() const
{
    constexpr int kCachedOnly = 3;
    Lock lock(m_cs);
    LONGLONG total = 0;
    for (const CGroup* group : m_groups) {
        for (int i = 0; i < group->GetCount(1); ++i) {
            double size = 0;
            if (group->GetEntry(i)->GetFileSize(&size, kCachedOnly))
                total += static_cast<LONGLONG>(size);
        }
    }
    return total;
}

void CGroupTable::SortEntries(CDataManager* dataManager, int nSortType, int nSortParam2, int nSortParam6,
                              int /*nSortParam7*/, int bLoadOrder, int nSortParam4, int nSortParam5, int nSortParam10)
{
    Lock lock(m_cs);
    for (CGroup* group : m_groups)
        group->SortEntries(dataManager, nSortType, nSortParam2, nSortParam6, 1, bLoadOrder, nSortParam4, nSortParam5,
                           nSortParam10);
}

void CGroupTable::ChangeOrder(int bDescending)
{
    Lock lock(m_cs);
    m_bDescending = bDescending;
    for (CGroup* group : m_groups)
        group->SetDescending(bDescending);
    if (m_groups.GetCount() > 1)
        std::stable_sort(m_groups.begin(), m_groups.end(),
                         [](const CGroup* a, const CGroup* b) { return a->IsBefore(b); });
}

void CGroupTable::RemoveAllGroups()
{
    Lock lock(m_cs);
    m_groups.RemoveAll();
}

void CGroupTable::CopyFrom(CGroupTable* pOther)
{
    if (pOther == nullptr || pOther == this)
        return;
    std::scoped_lock lock(m_cs, pOther->m_cs);
    m_groups.RemoveAll();
    m_nFieldID = pOther->m_nFieldID.load();
    m_nParam = pOther->m_nParam.load();
    m_bDescending = pOther->m_bDescending.load();
    for (const CGroup* group : pOther->m_groups)
        InsertSorted(new CGroup(*group));
}
