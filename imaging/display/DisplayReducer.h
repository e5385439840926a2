#pragma once
// The display scaler's reduction: each destination pixel covers a run of
// source columns and rows; the smaller run picks a fixed 8 × 8, 4 × 4, 2 × 2
// or single-pixel sample at the start of the footprint, averaged with a
// shift, so no destination pixel reads more than 64 source pixels. Single
// pixels of 24-bit sources are interpolated at quarter-pixel phases.

#include "imaging/display/ClipWarning.h"
#include "imaging/display/DisplayPixels.h"

#include <cstdint>

// Where the destination rows go: row k at first + k × step (step may be
// negative to fill a buffer from its last row).
struct ReduceTarget {
    BYTE* first = nullptr;
    std::int64_t step = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Source rectangle in storage rows: columns x..x+width-1, rows y..y+height-1.
struct SourceRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// True when the rectangle is non-empty and lies inside the picture.
bool IsInside(const DisplaySource& source, const SourceRect& rect);

// 24-bit blue, green, red rows; the warning may be null. The caller checks
// that the source can be decoded and the rectangle lies inside it.
void ReduceToBGR(const DisplaySource& source, const SourceRect& rect, const ReduceTarget& target,
                 const ClipWarning* warning);
// 8-bit rows of an 8-bit palette picture: blocks average the red of each
// index's table entry, single pixels keep their index.
void ReduceToGrey(const DisplaySource& source, const ReduceTarget& target);
