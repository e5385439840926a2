#pragma once
// The two-pass engine of the resampler. Destination rows are produced in
// slabs: the source rows a slab needs are filtered horizontally, spread over
// the OpenMP team, into a ring of temporary rows that keeps the rows the next
// slab shares; then the slab's destination rows, spread the same way, are
// filtered vertically from them. Each horizontal contribution list is built
// once per destination column and each vertical list once per destination
// row; every source row is filtered once.

#include "imaging/convert/BufferConvert.h"
#include "imaging/resample/ResampleFilters.h"
#include "imaging/resample/ResampleRowFilter.h"

#include <cstdint>

class CDIB;

namespace resample {

struct ZoomJob {
    Kernel kernel;
    // 64 bpp sources summed in single precision instead of 64-bit integers.
    bool floatPath = false;
    // Destination storage rows [firstRow, endRow) to produce; only the source
    // rows they need are read.
    std::int32_t firstRow = 0;
    std::int32_t endRow = 0;
    ConvertCallback progress = nullptr;
    void* context = nullptr;
    double progressStart = 0.0;
    double progressEnd = 1.0;
    RowInstructions instructions = RowInstructions::Best;
};

// Source and output share the bit count: 8 (grey), 24, 32 or 64. 1 when done,
// 0 when cancelled or refused, -1 when memory ran out.
int Zoom(const CDIB& source, CDIB& output, const ZoomJob& job);

} // namespace resample
