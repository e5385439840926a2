#pragma once
// The groups of one list, kept in display order so that the group of an
// entry is found by binary search. Every operation takes the table's lock, so
// several threads may file entries into one table at once: the file list does
// so when it regroups a large folder. The grouper is asked before the lock is
// taken, so filing threads wait for each other only while a group is found or
// made. An ungrouped list holds the one group "NULL GROUP".
//
// Lock order: a table's lock before the lock of the table it copies from
// (both are taken together, so two tables copying each other cannot
// deadlock); the entry-handle lock and the entries' own locks nest inside.

#include "catalogue/entries/DirRefTable.h"
#include "catalogue/groups/Group.h"
#include "core/containers/Table.h"
#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

#include <atomic>
#include <mutex>

class CDataManager;
class CMetadataGrouper;
class ResourceStrings;

class CGroupTable {
public:
    // Titles of the folders group and of the group that takes a list's
    // entries when their values are not asked for.
    static constexpr UINT kFoldersTitleId = 17246;
    static constexpr UINT kOtherEntriesTitleId = 17294;

    // The grouper and the language texts outlive the table.
    CGroupTable(const CMetadataGrouper& grouper, const ResourceStrings& strings);
    CGroupTable(const CMetadataGrouper& grouper, const ResourceStrings& strings, int nFieldID, int nParam,
                int bDescending);
    CGroupTable(const CGroupTable&) = delete;
    CGroupTable& operator=(const CGroupTable&) = delete;
    virtual ~CGroupTable() = default;

    // Regrouping: collect GetDistinctEntries, RemoveAllGroups, set the field,
    // parameter and direction, and file every entry again. SetDescending
    // changes no group (ChangeOrder does).
    int GetFieldID() const noexcept { return m_nFieldID; }
    void SetFieldID(int fieldId) noexcept { m_nFieldID = fieldId; }
    void SetParam(int param) noexcept { m_nParam = param; }
    void SetDescending(int descending) noexcept { m_bDescending = descending; }
    bool IsGrouped() const noexcept { return m_nFieldID != -1; }

    // Files the entry into its group, or one group per keyword; a null handle is ignored.
    void AddEntry(DirEntryRefCountPtr entry);
    // All entries into "NULL GROUP", or into the other-entries group of a grouped list.
    void AddEntriesToOneGroup(const CDirRefTable& table);
    // Without asking the grouper: folders and no-value groups only.
    void AddEntriesToFallbackGroups(const CDirRefTable& table);
    // Into group nGroup at i; filed by AddEntry when there is no such group.
    void InsertEntryAt(int nGroup, int i, DirEntryRefCountPtr entry);
    // A group left empty is deleted.
    void RemoveEntryAt(int nGroup, int i);
    // Per entry, from each group the last entry of the same asset.
    void RemoveEntries(const CDirRefTable& table);
    // In each group the first entry that is the same entry as oldEntry; true when any was.
    bool ReplaceEntry(DirEntryRefCountPtr oldEntry, DirEntryRefCountPtr newEntry);
    // Replaces each group's entry of the same asset by a fresh one from the
    // data manager; true when any was replaced.
    bool RefreshEntry(DirEntryRefCountPtr entry);
    bool ContainsEntry(DirEntryRefCountPtr entry) const;

    // Out-of-range group indexes give 0, false, null or nothing.
    int GetGroupCount() const;
    int GetGroupEntryCount(int nGroup, int bCountFolders) const;
    // An entry in several groups counts once per group.
    int GetTotalCount(int bCountFolders) const;
    bool GetGroupTitle(int nGroup, CString& out) const;
    DirEntryRefCountPtr GetEntry(int nGroup, int i) const;
    // Up to four entries, for a group's preview.
    void GetFirstEntries(int nGroup, CDirRefTable& out) const;
    void GetAllEntries(CDirRefTable& out) const;
    void GetDistinctEntries(CDirRefTable& out) const;
    // Of the sizes already known, each cut to whole bytes.
    LONGLONG GetTotalFileSize() const;

    void ChangeOrder(int bDescending);
    // Sorts every group's entries; inside a group the seventh parameter is
    // always 1, whatever the caller passes.
    void SortEntries(CDataManager* dataManager, int nSortType, int nSortParam2, int nSortParam6, int nSortParam7,
                     int bLoadOrder, int nSortParam4, int nSortParam5, int nSortParam10);
    void RemoveAllGroups();
    // Takes the other table's field, parameter, direction and groups; a null
    // table changes nothing.
    void CopyFrom(CGroupTable* pOther);

private:
    using Lock = std::lock_guard<std::recursive_mutex>;

    // The group of this heading under the table's field and direction; made
    // when there is none.
    CGroup* FindOrMakeGroup(GroupHeading heading);
    // After every group that does not come after it; returns its index.
    int InsertSorted(CGroup* group);
    // Only while the lock is held.
    CGroup* GroupAt(int nGroup) const { return m_groups.GetAt(nGroup); }
    void RemoveGroupIfEmpty(int nGroup);
    CString LoadText(UINT id) const;
    CString NoValueTitle(int fieldId) const;

    mutable std::recursive_mutex m_cs;
    STable<CGroup> m_groups;
    const CMetadataGrouper& m_grouper;
    const ResourceStrings& m_strings;
    std::atomic<int> m_nFieldID;
    std::atomic<int> m_nParam;
    std::atomic<int> m_bDescending;
};
