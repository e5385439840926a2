#pragma once
// The contribution lists of one direction of a run, one per destination index
// in a range, stored flat so that the row passes walk them without chasing
// per-list allocations.

#include "imaging/resample/ResampleFilters.h"

#include <cstdint>
#include <vector>

namespace resample {

class TapTable {
public:
    // The most taps a list of a source resized by scale can have.
    static std::int32_t MaxCount(double scale, Kernel kernel);

    // Lists of destinations [first, end) for a source of n samples resized by
    // scale. False when memory ran out.
    bool Build(double scale, Kernel kernel, std::int32_t n, std::int32_t first, std::int32_t end);

    std::int32_t First() const { return m_first; }
    std::int32_t End() const { return m_first + static_cast<std::int32_t>(m_counts.size()); }
    std::int32_t Count(std::int32_t d) const { return m_counts[d - m_first]; }
    const std::int32_t* Indexes(std::int32_t d) const { return m_indexes.data() + Slot(d); }
    const std::int32_t* Weights(std::int32_t d) const { return m_weights.data() + Slot(d); }

private:
    std::int64_t Slot(std::int32_t d) const { return std::int64_t(d - m_first) * m_stride; }

    std::int32_t m_first = 0;
    std::int32_t m_stride = 0;
    std::vector<std::int32_t> m_counts;
    std::vector<std::int32_t> m_indexes;
    std::vector<std::int32_t> m_weights;
};

} // namespace resample
