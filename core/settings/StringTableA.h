#pragma once
// A table of 8-bit strings allocated with new[], the narrow sibling of
// StringTable for the settings that older components keep as byte strings.

#include "core/containers/Table.h"

class StringTableA : public Table<char, char*> {
public:
    explicit StringTableA(int capacity = kInitialCapacity) : Table(capacity, &DeleteString) {}

private:
    static void DeleteString(char* s) { delete[] s; }
};
