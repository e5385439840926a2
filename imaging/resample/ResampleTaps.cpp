#include "imaging/resample/ResampleTaps.h"

#include "imaging/resample/ResampleRowLoop.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>

namespace resample {

std::int32_t TapTable::MaxCount(double scale, Kernel kernel)
{
    const double halfWidth = scale >= 1.0 ? kernel.support : kernel.support / scale;
    // A list spans floor(c + w) - ceil(c - w) + 1 taps, at most floor(2w) + 1;
    // one more slot absorbs rounding of c - w and c + w.
    return static_cast<std::int32_t>(std::floor(2.0 * halfWidth)) + 2;
}

bool TapTable::Build(double scale, Kernel kernel, std::int32_t n, std::int32_t first, std::int32_t end)
{
    const std::int64_t stride = MaxCount(scale, kernel);
    const std::int64_t lists = std::max<std::int32_t>(end - first, 0);
    m_first = first;
    m_stride = static_cast<std::int32_t>(stride);
    try {
        m_counts.assign(lists, 0);
        m_indexes.assign(lists * stride, 0);
        m_weights.assign(lists * stride, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Kernel values cost a few sines each: only long tables are worth the team.
    const int threads = TeamFor(double(lists) * stride, 8192);
    std::atomic<bool> failed{false};
    RowCount built;
    ForEachRow(threads, first, end, [&](int d) {
        try {
            std::vector<Tap> taps;
            ComputeContributions(taps, scale, kernel, n, d);
            const std::int64_t slot = Slot(d);
            m_counts[d - first] = static_cast<std::int32_t>(taps.size());
            for (std::size_t k = 0; k < taps.size(); ++k) {
                m_indexes[slot + k] = taps[k].index;
                m_weights[slot + k] = taps[k].weight;
            }
            built.Done();
        } catch (const std::bad_alloc&) {
            failed.store(true, std::memory_order_relaxed);
        }
    }, [&](int) { return !failed.load(std::memory_order_relaxed); });
    return built.Total() == lists;
}

} // namespace resample
