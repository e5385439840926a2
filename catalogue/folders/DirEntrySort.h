#pragma once
// The comparison that orders entries in the folder views. The folder sources
// supply it; entry tables sort with it. Its ten parameters travel with each
// sort, so sorts with different parameters may run on different threads at
// the same time.

class CDirEntry;

struct DirEntrySortParams {
    int sortType = 0;
    int param2 = 0;
    int loadOrder = 0;
    int param4 = 0;
    int param5 = 0;
    int param6 = 0;
    int param7 = 0;
    int sortOption = 0;
    int valueKind = 0;
    int param10 = 0;

    // Sort type 9 is sort type 8 with value kind 2.
    DirEntrySortParams& Normalise() noexcept
    {
        if (sortType == 9) {
            sortType = 8;
            valueKind = 2;
        }
        return *this;
    }
};

// Negative, zero or positive as a sorts before, with or after b.
using DirEntryComparison = int (*)(const DirEntrySortParams& params, CDirEntry& a, CDirEntry& b);

// The folder sources install their comparison once at start-up, before any
// sort. Without one, sorts keep the tables' order.
void SetDirEntryComparison(DirEntryComparison comparison) noexcept;
DirEntryComparison GetDirEntryComparison() noexcept;
