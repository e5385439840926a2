#pragma once
// The row loops of the resampler. Small jobs run on the calling thread:
// waking the whole OpenMP team costs more than they do, and thumbnails and
// previews resample many small pictures. Large ones divide their rows
// statically among the threads like the rest of the imaging core.

#include "imaging/parallel/ParallelRows.h"

namespace resample {

// report(row) is asked before each row on thread 0 and returns false to
// stop. Returns false when the loop was stopped.
template <typename Body, typename Report>
bool ForEachRow(bool parallel, int begin, int end, Body body, Report report)
{
    if (parallel)
        return ForEachRowParallel(begin, end, body, report);
    for (int row = begin; row < end; ++row) {
        if (!report(row))
            return false;
        body(row);
    }
    return true;
}

} // namespace resample
