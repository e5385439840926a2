#include "imaging/util/ParallelProgress.h"

#include "imaging/util/ImagingMath.h"

#include <cmath>

void ParallelProgress::ItemDone(int threadNumber)
{
    const std::int32_t done = m_done.fetch_add(1, std::memory_order_relaxed) + 1;
    if (threadNumber != 0 || !m_callback || m_total <= 0)
        return;
    if (imaging::MulDiv(done, 100, m_total) == imaging::MulDiv(done - 1, 100, m_total))
        return;
    const double share = static_cast<double>(done) / m_total * (m_end - m_start) + m_start;
    const int percent = static_cast<int>(std::lround(share * 100.0));
    if (m_callback(m_context, percent, 100) == 0)
        Stop();
}

void ParallelProgress::ItemDoneRaw(int threadNumber, bool reportDue)
{
    const std::int32_t done = m_done.fetch_add(1, std::memory_order_relaxed) + 1;
    if (threadNumber != 0 || !m_callback || !reportDue)
        return;
    if (m_callback(m_context, done, m_total) == 0)
        Stop();
}
