#pragma once
// The two-pass engine of the resampler. Destination rows are divided
// statically among the threads, and each thread carries its share alone: it
// filters the source rows its rows read horizontally into a small ring of
// temporary rows of its own, then filters each destination row vertically
// from them. No thread waits for another before the end of the run, which
// keeps a loaded machine from stalling the team at every pass; shares that
// meet filter the few source rows both read twice. Each horizontal
// contribution list is built once per destination column and each vertical
// list once per destination row.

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
