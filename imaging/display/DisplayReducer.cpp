#include "imaging/display/DisplayReducer.h"

#include "imaging/display/RunTable.h"
#include "imaging/parallel/ParallelRows.h"

#include <algorithm>
#include <cmath>

namespace {

struct Geometry {
    std::vector<std::int32_t> columnRuns;
    std::vector<std::int32_t> rowRuns;
    double xRatio = 0;
    double yRatio = 0;
};

Geometry MakeGeometry(const SourceRect& rect, const ReduceTarget& target)
{
    return {BuildRunTable(rect.width, target.width), BuildRunTable(rect.height, target.height),
            double(rect.width) / target.width, double(rect.height) / target.height};
}

// Side of the sampling block for a footprint whose smaller run is m,
// starting at storage row g. A block is used only when its rows exist.
int BlockSide(std::int32_t m, int bits, std::int32_t g, std::int32_t height)
{
    if (m >= 8 && g < height - 7)
        return 8;
    if (m >= 4 && g < height - 3)
        return 4;
    if ((m >= 2 || bits == 1) && g < height - 1)
        return 2;
    return 1;
}

int ShiftFor(int side)
{
    return side == 8 ? 6 : side == 4 ? 4 : 2;
}

void AverageBlock(const DisplaySource& source, std::int32_t x, std::int32_t g, int side, BYTE bgr[3])
{
    std::uint32_t sums[3] = {0, 0, 0};
    for (int r = 0; r < side; ++r)
        SumPixels(source, source.rows[std::size_t(g + r)], x, side, sums);
    const int shift = ShiftFor(side);
    for (int c = 0; c < 3; ++c)
        bgr[c] = BYTE(sums[c] >> shift);
}

std::int32_t SourceRowOf(const SourceRect& rect, const Geometry& geometry, std::int32_t k)
{
    return std::min(static_cast<std::int32_t>(std::floor(rect.y + k * geometry.yRatio)), rect.y + rect.height - 1);
}

} // namespace

bool IsInside(const DisplaySource& source, const SourceRect& rect)
{
    return rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 &&
           std::int64_t(rect.x) + rect.width <= source.width && std::int64_t(rect.y) + rect.height <= source.height;
}

void ReduceToBGR(const DisplaySource& source, const SourceRect& rect, const ReduceTarget& target,
                 const ClipWarning* warning)
{
    const Geometry geometry = MakeGeometry(rect, target);
    const bool warn = warning != nullptr && warning->Enabled();
    ForEachRowParallel(0, target.height, [&](int k) {
        const std::int32_t g = SourceRowOf(rect, geometry, k);
        const double y = rect.y + k * geometry.yRatio;
        BYTE* out = target.first + k * target.step;
        std::int32_t column = rect.x;
        double x = rect.x;
        for (std::int32_t j = 0; j < target.width; ++j, out += 3) {
            const std::int32_t m = std::min(geometry.columnRuns[std::size_t(j)], geometry.rowRuns[std::size_t(k)]);
            const int side = BlockSide(m, source.bits, g, source.height);
            if (side > 1)
                AverageBlock(source, column, g, side, out);
            else if (source.bits == 24)
                BilinearQuarter(source, x, y, out);
            else
                FetchPixel(source, source.rows[std::size_t(g)], column, out);
            if (warn)
                warning->Apply(out);
            column += geometry.columnRuns[std::size_t(j)];
            x += geometry.xRatio;
        }
    });
}

void ReduceToGrey(const DisplaySource& source, const ReduceTarget& target)
{
    const SourceRect whole{0, 0, source.width, source.height};
    const Geometry geometry = MakeGeometry(whole, target);
    ForEachRowParallel(0, target.height, [&](int k) {
        const std::int32_t g = SourceRowOf(whole, geometry, k);
        BYTE* out = target.first + k * target.step;
        std::int32_t column = 0;
        for (std::int32_t j = 0; j < target.width; ++j) {
            const std::int32_t m = std::min(geometry.columnRuns[std::size_t(j)], geometry.rowRuns[std::size_t(k)]);
            const int side = BlockSide(m, source.bits, g, source.height);
            if (side == 1) {
                out[j] = source.rows[std::size_t(g)][column];
            } else {
                std::uint32_t sum = 0;
                for (int r = 0; r < side; ++r)
                    for (int i = 0; i < side; ++i)
                        sum += source.table[source.rows[std::size_t(g + r)][column + i]].rgbRed;
                out[j] = BYTE(sum >> ShiftFor(side));
            }
            column += geometry.columnRuns[std::size_t(j)];
        }
    });
}
