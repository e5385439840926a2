#pragma once
// A table of wide strings allocated with new[]. It starts out not owning;
// whoever fills it with strings of its own makes it the owner.

#include "core/containers/Table.h"

class StringTable : public Table<WCHAR, WCHAR*> {
public:
    explicit StringTable(int capacity = kInitialCapacity) : Table(capacity, &DeleteString) {}

private:
    static void DeleteString(WCHAR* s) { delete[] s; }
};
