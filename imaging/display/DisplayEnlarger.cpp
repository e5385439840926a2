#include "imaging/display/DisplayEnlarger.h"

#include "imaging/display/RunTable.h"
#include "imaging/parallel/ParallelRows.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kFixedBits = 23;

// First cell of each run: prefix sums of the run table's used entries.
std::vector<std::int32_t> RunStarts(const std::vector<std::int32_t>& runs, std::int32_t cells)
{
    std::vector<std::int32_t> starts(std::size_t(cells) + 1, 0);
    for (std::int32_t i = 0; i < cells; ++i)
        starts[std::size_t(i) + 1] = starts[std::size_t(i)] + runs[std::size_t(i)];
    return starts;
}

std::int64_t Reciprocal(std::int32_t n)
{
    return n > 0 ? (std::int64_t(1) << kFixedBits) / n : 1;
}

BYTE Interpolate(int from, int to, std::int32_t t, std::int64_t reciprocal)
{
    return BYTE((std::int64_t(from) * (std::int64_t(1) << kFixedBits) + t * (to - from) * reciprocal) >> kFixedBits);
}

} // namespace

void ReplicateToBGR(const DisplaySource& source, const SourceRect& rect, const ReduceTarget& target,
                    const ClipWarning* warning)
{
    const auto columnRuns = BuildRunTable(target.width, rect.width);
    const auto rowRuns = BuildRunTable(target.height, rect.height);
    const auto columnStarts = RunStarts(columnRuns, rect.width);
    const auto rowStarts = RunStarts(rowRuns, rect.height);
    const bool warn = warning != nullptr && warning->Enabled();
    ForEachRowParallel(0, rect.height, [&](int i) {
        if (rowRuns[std::size_t(i)] == 0)
            return;
        BYTE* first = target.first + rowStarts[std::size_t(i)] * target.step;
        const BYTE* row = source.rows[std::size_t(rect.y + i)];
        for (std::int32_t c = 0; c < rect.width; ++c) {
            BYTE bgr[3];
            FetchPixel(source, row, rect.x + c, bgr);
            if (warn)
                warning->Apply(bgr);
            BYTE* out = first + 3 * std::int64_t(columnStarts[std::size_t(c)]);
            for (std::int32_t n = 0; n < columnRuns[std::size_t(c)]; ++n, out += 3)
                std::copy_n(bgr, 3, out);
        }
        const std::size_t bytes = std::size_t(target.width) * 3;
        for (std::int32_t n = 1; n < rowRuns[std::size_t(i)]; ++n)
            std::memcpy(first + n * target.step, first, bytes);
    });
}

void EnlargeSmoothToBGR(const DisplaySource& source, const SourceRect& rect, const ReduceTarget& target)
{
    const auto columnRuns = BuildRunTable(target.width, rect.width);
    const auto rowRuns = BuildRunTable(target.height, rect.height);
    const auto columnStarts = RunStarts(columnRuns, rect.width);
    const auto rowStarts = RunStarts(rowRuns, rect.height);
    // Buffer row of source block b: the last row for b = 0, then lower in memory.
    const auto bufferRow = [&](std::int32_t b) {
        return target.first + (target.height - rowStarts[std::size_t(b)]) * target.step;
    };

    ForEachRowParallel(0, rect.height + 1, [&](int b) {
        const BYTE* row = source.rows[std::size_t(std::min(rect.y + b, source.height - 1))];
        BYTE* out = bufferRow(b);
        for (std::int32_t i = 0; i < rect.width; ++i) {
            const std::int32_t x = rect.x + i;
            BYTE left[3];
            BYTE right[3];
            FetchPixel(source, row, x, left);
            FetchPixel(source, row, std::min(x + 1, source.width - 1), right);
            const std::int32_t n = columnRuns[std::size_t(i)];
            const std::int64_t reciprocal = Reciprocal(n);
            BYTE* pixel = out + 3 * std::int64_t(columnStarts[std::size_t(i)]);
            for (std::int32_t t = 0; t < n; ++t, pixel += 3)
                for (int c = 0; c < 3; ++c)
                    pixel[c] = Interpolate(left[c], right[c], t, reciprocal);
        }
    });

    ForEachRowParallel(0, target.width, [&](int j) {
        for (std::int32_t b = 0; b < rect.height; ++b) {
            const BYTE* top = bufferRow(b) + 3 * std::int64_t(j);
            const BYTE* bottom = bufferRow(b + 1) + 3 * std::int64_t(j);
            const std::int32_t n = rowRuns[std::size_t(b)];
            const std::int64_t reciprocal = Reciprocal(n);
            for (std::int32_t t = 1; t < n; ++t) {
                BYTE* pixel = bufferRow(b) - t * target.step + 3 * std::int64_t(j);
                for (int c = 0; c < 3; ++c)
                    pixel[c] = Interpolate(top[c], bottom[c], t, reciprocal);
            }
        }
    });
}
