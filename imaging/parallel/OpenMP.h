#pragma once
// The OpenMP runtime calls of the imaging core. Normal builds take them from
// the runtime. The thread-checked build leaves OpenMP out, because Debian's
// runtime is not instrumented and the checker cannot see its barriers: there
// the row loops of ParallelRows.h run on a team of plain threads that these
// calls describe, and the few loops that carry only a pragma run serially.

#ifdef _OPENMP
#include <omp.h>
#else
#include <functional>

int omp_get_thread_num();
int omp_get_max_threads();
int omp_get_num_procs();
int omp_in_parallel();
void omp_set_num_threads(int threads);

namespace plain_team {

// Runs row(r) for every r in [begin, end): the rows are divided into one
// block per thread in order, thread 0 being the caller, and all have finished
// when it returns. Inside a team already, the caller runs every row alone as
// thread 0, as a nested OpenMP region does.
void ForEachRowStatic(int begin, int end, int threads, const std::function<void(int)>& row);

} // namespace plain_team
#endif
