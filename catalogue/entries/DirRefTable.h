#pragma once
// The owning list of entries handed between the catalogue views and the
// workers that act on them. A copy holds its own references to the same
// entries, so a worker's copy keeps them alive after the caller lets go.

#include "catalogue/entries/DirEntryRefCountPtr.h"
#include "core/containers/Table.h"

class CDirEntry;

class CDirRefTable : public STable<CDirEntry, DirEntryRefCountPtr> {
public:
    using STable::STable;
};
