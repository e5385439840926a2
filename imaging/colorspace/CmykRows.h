#pragma once
// CMYK rows (interleaved C, M, Y, K bytes or four planes one after the
// other) to 24-bit blue, green, red rows.

#include "platform/types/WinTypes.h"

#include <array>

class CmykClampTable {
public:
    CmykClampTable();
    // T[j] = max(0, j - 256) for j in 0..511.
    std::array<BYTE, 512> table;
};

void ConvertRowCmykToBGR(const CmykClampTable& t, const BYTE* source, BYTE* target, int count, bool inverted,
                         bool planar);
