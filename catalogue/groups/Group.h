#pragma once
// One heading of a grouped list (a month, a keyword, a size class, the
// folders, the items without a value, or the single group of an ungrouped
// list) with the entries filed under it. A group belongs to its group table
// and is guarded by the table's lock.

#include "catalogue/entries/DirRefTable.h"
#include "catalogue/groups/GroupHeading.h"
#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

class CGroup {
public:
    CGroup() = default;
    CGroup(const CGroup& other);
    CGroup(const CString& title, int nFieldID, int nCategory, int bDescending, ULONGLONG nKey);
    explicit CGroup(GroupHeading heading) : m_heading(std::move(heading)) {}
    CGroup& operator=(const CGroup&) = delete;
    virtual ~CGroup() = default;

    // Takes the other group's heading and a handle to each of its entries.
    void CopyFrom(const CGroup& other);

    // The order and equality of the groups' headings.
    bool IsBefore(const CGroup* other) const { return m_heading.IsBefore(other->m_heading); }
    bool IsEqual(const CGroup* other) const { return m_heading.IsEqual(other->m_heading); }
    const GroupHeading& GetHeading() const noexcept { return m_heading; }

    CString GetTitle() const { return m_heading.title; }
    void SetTitle(const CString& title) { m_heading.title = title; }
    int GetCategory() const noexcept { return m_heading.category; }
    void SetCategory(int category) noexcept { m_heading.category = category; }
    ULONGLONG GetKey() const noexcept { return m_heading.key; }
    void SetKey(ULONGLONG key) noexcept { m_heading.key = key; }
    int IsDescending() const noexcept { return m_heading.descending; }
    void SetDescending(int descending) noexcept { m_heading.descending = descending; }
    int GetFieldID() const noexcept { return m_heading.fieldId; }
    void SetFieldID(int fieldId) noexcept { m_heading.fieldId = fieldId; }

    // With bCountFolders 0, entries that are folders (links not followed) are left out.
    int GetCount(int bCountFolders) const;
    // A null handle for an index out of range.
    DirEntryRefCountPtr GetEntry(int i) const { return m_entries.GetAt(i); }
    // A null handle is ignored.
    void AddEntry(DirEntryRefCountPtr entry) { m_entries.Append(std::move(entry)); }
    void AddEntries(const CDirRefTable& table);
    void AppendEntriesTo(CDirRefTable& table) const;
    void InsertEntryAt(int i, DirEntryRefCountPtr entry) { m_entries.InsertAt(i, std::move(entry)); }
    void RemoveEntryAt(int i) { m_entries.RemoveAt(i); }
    void SetEntryAt(int i, DirEntryRefCountPtr entry) { m_entries.SetAt(i, std::move(entry)); }
    // Orders the group's entries as CDirRefTable::Sort does with these arguments.
    void SortEntries(CDataManager* dataManager, int nSortType, int nSortParam2, int nSortParam6, int nSortParam7,
                     int bLoadOrder, int nSortParam4, int nSortParam5, int nSortParam10)
    {
        m_entries.Sort(dataManager, nSortType, nSortParam2, nSortParam6, nSortParam7, bLoadOrder, nSortParam4,
                       nSortParam5, nSortParam10);
    }

private:
    GroupHeading m_heading;
    CDirRefTable m_entries;
};
