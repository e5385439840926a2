#pragma once
// The two-pass engine of the resampler. Destination columns are produced in
// small blocks spread over the OpenMP team: every needed source row is
// filtered horizontally at the block's columns into the thread's temporary
// columns, which are then filtered vertically into the destination. Each
// horizontal tap list is built once per destination column, each vertical
// list once per destination row.

#include "imaging/convert/BufferConvert.h"
#include "imaging/resample/ResampleFilters.h"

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
};

// Source and output share the bit count: 8 (grey), 24, 32 or 64. 1 when done,
// 0 when cancelled or refused, -1 when memory ran out.
int Zoom(const CDIB& source, CDIB& output, const ZoomJob& job);

} // namespace resample
