#pragma once
// The whole-picture row loop of the imaging core: rows are divided statically
// among the OpenMP threads, each thread writes only its own rows, and only
// thread 0 reports progress. A refusal from the report stops every thread
// before its next row through one shared flag.

#include "imaging/parallel/OpenMP.h"

#include <atomic>

// Runs row(r) for every r in [begin, end) on a team of `threads` threads, or
// of the team's usual size when 0.
template <typename Row>
void ForEachRowOnTeam(int begin, int end, int threads, Row row)
{
#ifdef _OPENMP
#pragma omp parallel for schedule(static) num_threads(threads > 0 ? threads : omp_get_max_threads())
    for (int r = begin; r < end; ++r)
        row(r);
#else
    plain_team::ForEachRowStatic(begin, end, threads, row);
#endif
}

// report(row) is called by thread 0 before each of its rows and returns false
// to stop. Returns false when the loop was stopped. threads > 0 limits the
// team, for loops too short to keep every core busy.
template <typename Body, typename Report>
bool ForEachRowParallel(int begin, int end, Body body, Report report, int threads = 0)
{
    std::atomic<bool> stop{false};
    ForEachRowOnTeam(begin, end, threads, [&](int row) {
        if (stop.load(std::memory_order_relaxed))
            return;
        if (omp_get_thread_num() == 0 && !report(row)) {
            stop.store(true, std::memory_order_relaxed);
            return;
        }
        body(row);
    });
    return !stop.load();
}

template <typename Body>
void ForEachRowParallel(int begin, int end, Body body)
{
    ForEachRowOnTeam(begin, end, 0, body);
}
