#pragma once
// The two passes of a resampling run over whole rows: every source row is
// filtered at all destination columns into a temporary row, and each
// destination row is the weighted sum of the temporary rows its list names.
// The passes have a portable form for every depth and vector forms for 8-bit
// channels, chosen when the run starts.

#include "imaging/resample/ResampleTaps.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace resample {

enum class RowInstructions {
    Best,     // the fastest form this processor runs
    Portable, // plain C++ only
};

// Per-thread working memory of the horizontal pass.
using RowScratch = std::vector<std::uint64_t>;

class RowFilter {
public:
    virtual ~RowFilter() = default;

    // Bytes of one temporary row, including room that vector stores may
    // write past the last column.
    virtual std::size_t TempRowBytes() const = 0;
    // Source row into one temporary row of destination width. May throw
    // std::bad_alloc when the scratch must grow.
    virtual void Horizontal(const std::uint8_t* row, std::uint8_t* temp, RowScratch& scratch) const = 0;
    // Two source rows at once, as two calls of Horizontal would; forms that
    // can share the weights between the rows do so.
    virtual void Horizontal2(const std::uint8_t* const rows[2], std::uint8_t* const temps[2], RowScratch& scratch) const
    {
        Horizontal(rows[0], temps[0], scratch);
        Horizontal(rows[1], temps[1], scratch);
    }
    // The weighted sum of `count` temporary rows into one destination row.
    virtual void Vertical(const std::uint8_t* const* rows, const std::int32_t* weights, std::int32_t count,
                          std::uint8_t* out) const = 0;
};

// Passes for sources of 8 (grey), 24, 32 or 64 bits per pixel whose columns
// are filtered with `columns` (indexes into a row of sourceWidth pixels). 64
// bpp sums in single precision when floatPath is set. Empty for other depths;
// throws std::bad_alloc when memory runs out.
std::unique_ptr<RowFilter> MakeRowFilter(int bitCount, bool floatPath, const TapTable& columns,
                                         std::int32_t sourceWidth, RowInstructions instructions);

} // namespace resample
