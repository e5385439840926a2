#include "catalogue/groups/Group.h"

#include "catalogue/entries/DirEntry.h"

CGroup::CGroup(const CGroup& other)
{
    CopyFrom(other);
}

CGroup::CGroup(const CString& title, int nFieldID, int nCategory, int bDescending, ULONGLONG nKey)
    : m_heading{title, nFieldID, nCategory, bDescending, nKey}
{
}

void CGroup::CopyFrom(const CGroup& other)
{
    if (&other == this)
        return;
    m_heading = other.m_heading;
    m_entries.RemoveAll();
    AddEntries(other.m_entries);
}

int CGroup::GetCount(int bCountFolders) const
{
    if (bCountFolders)
        return m_entries.GetCount();
    int count = 0;
    for (const DirEntryRefCountPtr& entry : m_entries)
        if (!entry->IsFolder(0, 0, 1))
            ++count;
    return count;
}

void CGroup::AddEntries(const CDirRefTable& table)
{
    for (const DirEntryRefCountPtr& entry : table)
        AddEntry(entry);
}

void CGroup::AppendEntriesTo(CDirRefTable& table) const
{
    for (const DirEntryRefCountPtr& entry : m_entries)
        table.Append(entry);
}
