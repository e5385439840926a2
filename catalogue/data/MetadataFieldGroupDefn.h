#pragma once
// One named group of metadata fields as the data layer defines it: indexes
// into its array of field descriptions, and the group's name.

#include "platform/types/WinTypes.h"

#include <span>

struct MetadataFieldGroupDefn {
    std::span<const int> fieldIndexes;
    const WCHAR* name = nullptr;
};
