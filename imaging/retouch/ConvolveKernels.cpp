#include "imaging/retouch/ConvolveKernels.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/parallel/ParallelRows.h"

#include <algorithm>
#include <cstring>

namespace {

struct Weights {
    int centre;
    int edge;
    int corner;
    int divisor;
};

Weights SoftenWeights(unsigned strength)
{
    const int centre = static_cast<int>((100.0 - strength) * 0.5);
    return {centre, 2, 1, std::max(centre + 12, 1)};
}

Weights SharpenWeights(unsigned strength)
{
    const int centre = static_cast<int>((140.0 - strength) * 0.5);
    return {centre, -2, -1, std::max(centre - 12, 1)};
}

template <typename Sample>
void FilterRow(const CDIB& source, CDIB& result, std::int32_t row, const Weights& w)
{
    constexpr int kMax = sizeof(Sample) == 1 ? 255 : 65535;
    const int samples = source.GetBitCount() / int(8 * sizeof(Sample));
    const std::int32_t width = source.GetWidth();
    const auto* above = reinterpret_cast<const Sample*>(source.GetRow(row + 1));
    const auto* here = reinterpret_cast<const Sample*>(source.GetRow(row));
    const auto* below = reinterpret_cast<const Sample*>(source.GetRow(row - 1));
    auto* out = reinterpret_cast<Sample*>(result.GetRow(row));
    std::memcpy(out, here, std::size_t(samples) * sizeof(Sample));
    for (std::int32_t x = 1; x + 1 < width; ++x) {
        for (int c = 0; c < samples; ++c) {
            const std::int64_t i = std::int64_t(x) * samples + c;
            const std::int64_t l = i - samples, r = i + samples;
            const std::int64_t sum = std::int64_t(w.centre) * here[i] +
                                     std::int64_t(w.edge) * (here[l] + here[r] + above[i] + below[i]) +
                                     std::int64_t(w.corner) * (above[l] + above[r] + below[l] + below[r]);
            const std::int64_t v = (sum + w.divisor / 2) / w.divisor;
            out[i] = static_cast<Sample>(std::clamp<std::int64_t>(v, 0, kMax));
        }
    }
    const std::int64_t last = std::int64_t(width - 1) * samples;
    if (width > 1)
        std::memcpy(out + last, here + last, std::size_t(samples) * sizeof(Sample));
}

template <typename Sample>
bool Convolve(const CDIB& source, CDIB& result, const Weights& w, ConvertCallback progress, void* context)
{
    const std::int32_t height = source.GetHeight();
    const std::size_t rowBytes = std::size_t(source.GetWidth()) * source.GetBitCount() / 8;
    auto copyRow = [&](std::int32_t row) { std::memcpy(result.GetRow(row), source.GetRow(row), rowBytes); };
    if (height <= 3) {
        for (std::int32_t row = 0; row < height; ++row)
            copyRow(row);
        return true;
    }
    copyRow(0);
    copyRow(height - 1);
    return ForEachRowParallel(
        1, height - 1, [&](std::int32_t row) { FilterRow<Sample>(source, result, row, w); },
        [&](std::int32_t row) { return !progress || progress(context, row, height) != 0; });
}

bool Fits(const CDIB& source, const CDIB& result, int bits)
{
    return source.GetBitmapInfo() && result.GetBitmapInfo() && source.GetBitCount() == bits &&
           result.GetBitCount() == bits && source.GetWidth() == result.GetWidth() &&
           source.GetHeight() == result.GetHeight();
}

bool Fits24(const CDIB& source, const CDIB& result, unsigned strength)
{
    return strength <= 100 && Fits(source, result, 24) && source.GetBitmapInfo()->bmiHeader.biCompression == BI_RGB;
}

bool Fits64(const CDIB& source, const CDIB& result, unsigned strength)
{
    return strength <= 100 && Fits(source, result, 64);
}

} // namespace

bool SoftenKernel24(const CDIB& source, CDIB& result, unsigned strength, ConvertCallback progress, void* context)
{
    return Fits24(source, result, strength) && Convolve<BYTE>(source, result, SoftenWeights(strength), progress, context);
}

bool SoftenKernel64(const CDIB& source, CDIB& result, unsigned strength, ConvertCallback progress, void* context)
{
    return Fits64(source, result, strength) &&
           Convolve<std::uint16_t>(source, result, SoftenWeights(strength), progress, context);
}

bool SharpenKernel24(const CDIB& source, CDIB& result, unsigned strength, ConvertCallback progress, void* context)
{
    return Fits24(source, result, strength) &&
           Convolve<BYTE>(source, result, SharpenWeights(strength), progress, context);
}

bool SharpenKernel64(const CDIB& source, CDIB& result, unsigned strength, ConvertCallback progress, void* context)
{
    return Fits64(source, result, strength) &&
           Convolve<std::uint16_t>(source, result, SharpenWeights(strength), progress, context);
}
