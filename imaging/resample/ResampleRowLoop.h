#pragma once
// The row loops of the resampler, which the buffer converters and the area
// reduction share. Small jobs run on the calling thread:
// waking the whole OpenMP team costs more than they do, and thumbnails and
// previews resample many small pictures. Larger ones divide their rows
// statically among as many threads as their work keeps busy, like the rest
// of the imaging core.

#include "imaging/parallel/ParallelRows.h"

#include <atomic>
#include <cstdint>

namespace resample {

// Bytes times taps of work that keep one thread busy for a couple of
// milliseconds. A thread joins the team only for a share at least this
// large: on a busy machine any member may wait that long for a core, and the
// run waits for its last member.
inline constexpr double kWorkPerThread = double(1 << 24);

// Threads for a loop of `work` units where one thread should have at least
// `perThread`: 1 (the calling thread) up to the team's size.
int TeamFor(double work, double perThread);

// Rows finished by a loop's threads. Each count releases what its thread
// wrote and reading the total acquires it all, so the caller's reads after
// the loop are ordered in our own code, not only by the OpenMP runtime's
// barrier, which thread checkers cannot see.
class RowCount {
public:
    void Done() { m_count.fetch_add(1, std::memory_order_release); }
    std::int32_t Total() const { return m_count.load(std::memory_order_acquire); }

private:
    std::atomic<std::int32_t> m_count{0};
};

// report(row) is asked before each row on thread 0 and returns false to
// stop. Returns false when the loop was stopped.
template <typename Body, typename Report>
bool ForEachRow(int threads, int begin, int end, Body body, Report report)
{
    if (threads > 1)
        return ForEachRowParallel(begin, end, body, report, threads);
    for (int row = begin; row < end; ++row) {
        if (!report(row))
            return false;
        body(row);
    }
    return true;
}

} // namespace resample
