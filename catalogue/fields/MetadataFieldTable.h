#pragma once
// One group of metadata fields as a ready list for the properties panes and
// field pickers: the group's number and name, and the descriptions of its
// fields that pass a filter. The descriptions belong to the data layer; the
// table only refers to them.

#include "catalogue/data/MetadataFieldDefs.h"
#include "catalogue/data/MetadataFieldGroupDefn.h"
#include "core/containers/Table.h"
#include "platform/text/CString.h"

#include <span>

class MetadataFieldTable : public Table<const MetadataFieldDef> {
public:
    // The fields of the definition, in its order, whose flags share a bit
    // with mask (every field when mask is 0). Indexes outside fields and
    // empty slots are skipped. Without a definition the table is empty and
    // unnamed.
    MetadataFieldTable(const MetadataFieldGroupDefn* definition, int groupId,
                       std::span<const MetadataFieldDef* const> fields, DWORD mask);

    // The first field with that tag or key, or null.
    const MetadataFieldDef* FindByTagID(int tagId) const;
    const MetadataFieldDef* FindByKey(LONGLONG key) const;

    void GetGroupID(int* out) const { *out = m_groupId; }
    void GetGroupName(CString& out) const { out = m_groupName; }

private:
    int m_groupId = 0;
    CString m_groupName;
};
