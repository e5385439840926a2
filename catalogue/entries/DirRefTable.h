#pragma once
// The owning list of entries handed between the catalogue views and the
// workers that act on them. A copy holds its own references to the same
// entries, so a worker's copy keeps them alive after the caller lets go. A
// table has no lock: one thread fills and changes it, others get copies.

#include "catalogue/entries/DirEntryRefCountPtr.h"
#include "core/containers/Table.h"

class CDataManager;
class CDirEntry;

class CDirRefTable : public STable<CDirEntry, DirEntryRefCountPtr> {
public:
    CDirRefTable() = default;
    // Room for extra entries beyond the usual first capacity.
    explicit CDirRefTable(int extra) : STable(extra + kInitialCapacity) {}

    // Out-of-range or equal indexes do nothing; to counts after the removal.
    void Move(int from, int to);
    // By path, case ignored.
    void SortByName();
    // Orders the entries with the folder sources' comparison under these
    // parameters, loading the catalogue's sort order first when it is the key.
    void Sort(CDataManager* dataManager, int sortType, int param2, int param6, int param7, int loadOrder, int param4,
              int param5, int param10);
    // One catalogue request for the stored sort order of every entry's asset.
    void LoadSortOrders(CDataManager* dataManager);
};
