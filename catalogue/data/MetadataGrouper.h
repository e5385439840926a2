#pragma once
// How the data layer names the group an entry belongs to when a list is
// grouped by a metadata field. Group tables of many threads ask one grouper
// at once, so an implementation answers without changing shared state.

#include "catalogue/entries/DirEntryRefCountPtr.h"
#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

#include <vector>

class CMetadataGrouper {
public:
    virtual ~CMetadataGrouper() = default;

    // Sets key to 0 first. False, leaving title alone, for a folder (shortcuts
    // followed) or a range-grouped field without ranges; otherwise the entry's
    // title for the field (empty when it has no value) and, for the file size
    // (8), the image size (47) and the date taken (83), a numeric key. For the
    // date, param 1, 2 or 3 cuts the key to the day, month or year.
    virtual bool GetGroupTitle(const DirEntryRefCountPtr& entry, CString& title, int field, int param,
                               ULONGLONG& key) const = 0;
    // False for a folder; otherwise the entry's keywords, possibly none.
    virtual bool GetGroupTitles(const DirEntryRefCountPtr& entry, std::vector<CString>& titles) const = 0;
    // The title of the group of entries that have no value for the field.
    virtual void GetNoValueTitle(int field, CString& title) const = 0;
};
