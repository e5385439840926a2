#pragma once
// What names a group and places it in a grouped list: its title, category,
// numeric key and the list's field and direction. Group tables search and
// order their groups by heading alone, so an entry is filed without making a
// group unless its group is new.

#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

struct GroupHeading {
    // Categories, in the order groups are shown whatever the direction.
    static constexpr int kUngrouped = 0;
    static constexpr int kFolders = 1;
    static constexpr int kValue = 2;
    static constexpr int kNoValue = 3;
    // The keyword field: one entry may join one group per keyword.
    static constexpr int kKeywordField = 22;

    // Fields whose value groups are ordered and told apart by their numeric
    // key: file size, image size, date taken.
    static bool IsKeyedField(int fieldId) noexcept;

    // Lower categories first; within one category by key, by title (keywords
    // with case, others without), reversed when this heading is descending.
    bool IsBefore(const GroupHeading& other) const;
    bool IsEqual(const GroupHeading& other) const;

    CString title{};
    int fieldId = -1;
    int category = kValue;
    int descending = 0;
    ULONGLONG key = 0;

private:
    // Negative, zero or positive as this value sorts before, with or after
    // the other's, ascending.
    int CompareValue(const GroupHeading& other) const;
};
