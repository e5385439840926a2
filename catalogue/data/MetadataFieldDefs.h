#pragma once
// The metadata fields that a catalogue defines, found by their field number.
// A catalogue fills the list when it opens and only reads it afterwards, so
// worker threads may look fields up without a lock.

#include <map>

#include "platform/types/WinTypes.h"

// One metadata field of the catalogue's records. The flags say which kinds
// of field it is (pickers and panes filter on them); the key is the field's
// 64-bit identity in saved field lists.
struct MetadataFieldDef {
    int number = 0;
    DWORD flags = 0;
    LONGLONG key = 0;

    int GetTagID() const noexcept { return number; }
};

class CMetadataFieldDefs {
public:
    // False, and nothing changes, when a field of that number is defined already.
    bool Add(const MetadataFieldDef& field);
    // Null when the catalogue has no such field.
    const MetadataFieldDef* Find(int number) const;

private:
    std::map<int, MetadataFieldDef> m_fields;
};
