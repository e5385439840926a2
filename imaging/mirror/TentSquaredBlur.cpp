#include "imaging/mirror/TentSquaredBlur.h"

#include "imaging/dib/PixelFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct Layout {
    std::int32_t width;
    std::int32_t height;
    std::int64_t stride;
    int samplesPerPixel; // as stored
    int carried;         // blurred samples per pixel
};

class Progress {
public:
    Progress(ConvertCallback callback, void* context, double start, double end)
        : m_callback(callback), m_context(context), m_start(start), m_end(end)
    {
    }
    // fraction of the whole job; false when asked to stop.
    bool Report(double fraction) const
    {
        if (m_callback == nullptr)
            return true;
        const int percent = static_cast<int>((fraction * (m_end - m_start) + m_start) * 100.0);
        return m_callback(m_context, percent, 100) != 0;
    }

private:
    ConvertCallback m_callback;
    void* m_context;
    double m_start;
    double m_end;
};

std::vector<std::uint16_t> TentWeights(int radius)
{
    std::vector<std::uint16_t> weights(std::size_t(2 * radius + 1));
    for (int d = -radius; d <= radius; ++d)
        weights[std::size_t(d + radius)] = static_cast<std::uint16_t>((radius + 1 - std::abs(d)) * (radius + 1 - std::abs(d)));
    return weights;
}

// Weighted mean over the taps centre − a … centre + a that lie in 0..count−1;
// sample(i) reads tap i.
template <typename Sample, typename Read>
Sample WeightedMean(const std::vector<std::uint16_t>& weights, int radius, std::int32_t centre, std::int32_t count,
                    Read sample)
{
    std::uint64_t sum = 0;
    std::uint64_t total = 0;
    const std::int32_t first = std::max(centre - radius, 0);
    const std::int32_t last = std::min(centre + radius, count - 1);
    for (std::int32_t i = first; i <= last; ++i) {
        const std::uint16_t w = weights[std::size_t(i - centre + radius)];
        sum += std::uint64_t(w) * sample(i);
        total += w;
    }
    return static_cast<Sample>(sum / total);
}

template <typename Sample>
int Blur(const Layout& layout, const BYTE* source, BYTE* destination, int radius, const Progress& progress)
{
    if (radius < 1 || radius > kTentBlurMaxRadius)
        return 0;
    const auto weights = TentWeights(radius);
    const std::int32_t w = layout.width;
    const std::int32_t h = layout.height;
    const int n = layout.carried;
    std::vector<Sample> temp(std::size_t(w) * std::size_t(h) * std::size_t(n));

    for (std::int32_t i = 0; i < h; ++i) {
        const auto* row = reinterpret_cast<const Sample*>(source + i * layout.stride);
        Sample* out = temp.data() + std::size_t(i) * std::size_t(w) * std::size_t(n);
        for (std::int32_t j = 0; j < w; ++j)
            for (int c = 0; c < n; ++c)
                out[j * n + c] = WeightedMean<Sample>(weights, radius, j, w, [&](std::int32_t x) {
                    return row[std::size_t(x) * std::size_t(layout.samplesPerPixel) + std::size_t(c)];
                });
        if (!progress.Report(double(i) / (2.0 * h)))
            return 0;
    }

    const std::size_t tempRow = std::size_t(w) * std::size_t(n);
    for (std::int32_t i = 0; i < h; ++i) {
        auto* out = reinterpret_cast<Sample*>(destination + i * layout.stride);
        for (std::int32_t j = 0; j < w; ++j) {
            Sample* pixel = out + std::size_t(j) * std::size_t(layout.samplesPerPixel);
            for (int c = 0; c < n; ++c)
                pixel[c] = WeightedMean<Sample>(weights, radius, i, h, [&](std::int32_t y) {
                    return temp[std::size_t(y) * tempRow + std::size_t(j) * std::size_t(n) + std::size_t(c)];
                });
            if (layout.samplesPerPixel > n)
                pixel[n] = 0;
        }
        if (!progress.Report(double(i + h) / (2.0 * h)))
            return 0;
    }
    return 1;
}

bool GeometryOk(const BITMAPINFOHEADER& header, const BYTE* source, const BYTE* destination)
{
    return source != nullptr && destination != nullptr &&
           IsValidGeometry(header.biWidth, std::abs(std::int64_t(header.biHeight)), header.biBitCount);
}

Layout LayoutOf(const BITMAPINFOHEADER& header, int samplesPerPixel, int carried)
{
    return {header.biWidth, std::abs(header.biHeight), StandardStride(header.biWidth, header.biBitCount),
            samplesPerPixel, carried};
}

} // namespace

int TentSquaredBlur8(const BITMAPINFOHEADER& header, const BYTE* source, BYTE* destination, int radius,
                     ConvertCallback progress, void* context, double rangeStart, double rangeEnd)
{
    if (!GeometryOk(header, source, destination) || (header.biBitCount != 8 && header.biBitCount != 24))
        return 0;
    const int channels = header.biBitCount / 8;
    return Blur<BYTE>(LayoutOf(header, channels, channels), source, destination, radius,
                      Progress(progress, context, rangeStart, rangeEnd));
}

int TentSquaredBlur16(const BITMAPINFOHEADER& header, const BYTE* source, BYTE* destination, int radius,
                      ConvertCallback progress, void* context, double rangeStart, double rangeEnd)
{
    if (!GeometryOk(header, source, destination) || (header.biBitCount != 16 && header.biBitCount != 64))
        return 0;
    const bool colour = header.biBitCount == 64;
    return Blur<std::uint16_t>(LayoutOf(header, colour ? 4 : 1, colour ? 3 : 1), source, destination, radius,
                               Progress(progress, context, rangeStart, rangeEnd));
}

int TentSquaredBlur(const BITMAPINFOHEADER& header, const BYTE* source, BYTE* destination, int radius,
                    ConvertCallback progress, void* context, double rangeStart, double rangeEnd)
{
    switch (header.biBitCount) {
    case 8:
    case 24:
        return TentSquaredBlur8(header, source, destination, radius, progress, context, rangeStart, rangeEnd);
    case 16:
    case 64:
        return TentSquaredBlur16(header, source, destination, radius, progress, context, rangeStart, rangeEnd);
    default:
        return 0;
    }
}
