#include "imaging/retouch/ToneKernels.h"

#include "imaging/dib/DIB.h"
#include "imaging/parallel/ParallelRows.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

bool Matches(const CDIB& result, const CDIB& source, int bits)
{
    return result.GetBitmapInfo() && source.GetBitmapInfo() && source.GetBitCount() == bits &&
           result.GetBitCount() == bits && result.GetWidth() == source.GetWidth() &&
           result.GetHeight() == source.GetHeight();
}

std::array<BYTE, 256> GammaRangeTable(float gamma, int high, int low)
{
    std::array<BYTE, 256> table{};
    for (int i = 0; i < 256; ++i) {
        const double v = std::pow(i / 255.0, 1.0 / gamma) * 255.0 * (high - low) / 256.0 + low + 0.5;
        table[i] = static_cast<BYTE>(std::clamp(std::trunc(v), 0.0, 255.0));
    }
    return table;
}

template <typename Sample, int Max>
void ColorizeRow(const Sample* in, Sample* out, std::int32_t width, int step, const std::array<double, 4>& factor)
{
    for (std::int32_t x = 0; x < width; ++x, in += step, out += step)
        for (int c = 0; c < step; ++c)
            out[c] = static_cast<Sample>(std::clamp(in[c] * factor[c], 0.0, double(Max)));
}

} // namespace

bool GammaRangeKernel(CDIB& result, const CDIB& source, float gamma, int high, int low, RowCallback4 progress,
                      void* context)
{
    if (!Matches(result, source, 24) || !(gamma > 0.0f))
        return false;
    const auto table = GammaRangeTable(gamma, high, low);
    const std::int32_t width = source.GetWidth(), height = source.GetHeight();
    ForEachRowParallel(
        0, height,
        [&](std::int32_t row) {
            const BYTE* in = source.GetRow(row);
            BYTE* out = result.GetRow(row);
            for (std::int64_t i = 0; i < std::int64_t(width) * 3; ++i)
                out[i] = table[in[i]];
        },
        [&](std::int32_t row) {
            if (progress)
                progress(context, row, height, width);
            return true;
        });
    return true;
}

bool ColorizeKernel(CDIB& result, const CDIB& source, int strength, BYTE blue, BYTE green, BYTE red,
                    RowCallback4 progress, void* context)
{
    const bool deep = source.GetBitCount() == 64;
    if (!Matches(result, source, deep ? 64 : 24))
        return false;
    const int l = (306 * red + 601 * green + 117 * blue) >> 10;
    const double lum = l == 0 ? 1.0 : l;
    auto factor = [&](BYTE c) { return (c / lum - 1.0) * strength / 100.0 + 1.0; };
    // Channel order in memory: blue, green, red for 24 bpp; red, green, blue, alpha for 64 bpp.
    const std::array<double, 4> factors = deep ? std::array{factor(red), factor(green), factor(blue), 1.0}
                                               : std::array{factor(blue), factor(green), factor(red), 1.0};
    const std::int32_t width = source.GetWidth(), height = source.GetHeight();
    return ForEachRowParallel(
        0, height,
        [&](std::int32_t row) {
            if (deep)
                ColorizeRow<std::uint16_t, 65535>(reinterpret_cast<const std::uint16_t*>(source.GetRow(row)),
                                                  reinterpret_cast<std::uint16_t*>(result.GetRow(row)), width, 4,
                                                  factors);
            else
                ColorizeRow<BYTE, 255>(source.GetRow(row), result.GetRow(row), width, 3, factors);
        },
        [&](std::int32_t row) { return !progress || progress(context, row, height, 1) != 0; });
}
