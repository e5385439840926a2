#include "imaging/resample/ResampleRowLoop.h"

#include "imaging/parallel/OpenMP.h"

#include <algorithm>

namespace resample {

int TeamFor(double work, double perThread)
{
    // Inside a team already, the calling thread is the loop's only thread.
    if (omp_in_parallel())
        return 1;
    const double wanted = std::max(1.0, work / perThread);
    return static_cast<int>(std::min<double>(wanted, omp_get_max_threads()));
}

} // namespace resample
