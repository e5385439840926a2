#include "imaging/levels/AutoLevels.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/histogram/Histogram.h"
#include "imaging/histogram/HistogramCounting.h"
#include "imaging/histogram/HistogramRecord.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

bool Started(ConvertCallback progress, void* context)
{
    return !progress || progress(context, 0, 1) != 0;
}

std::int64_t PixelsOf(const CDIB& dib)
{
    return std::int64_t(dib.GetWidth()) * dib.GetHeight();
}

void Store(int* out, int value)
{
    if (out)
        *out = value;
}

} // namespace

std::int64_t ClipCount(double percent, std::int64_t pixels)
{
    return static_cast<std::int64_t>(percent * 0.01 * double(pixels) + 0.5);
}

bool FindClipPoints(const std::int32_t* counts, int bins, std::int64_t darkClip, std::int64_t brightClip,
                    ClipPoints& points)
{
    std::int64_t below = 0;
    int black = 0;
    while (black < bins && below <= darkClip)
        below += counts[black++];
    std::int64_t above = 0;
    int white = bins - 1;
    while (white >= 0 && above <= brightClip)
        above += counts[white--];
    if (below <= darkClip || above <= brightClip)
        return false;
    points = {black, white};
    return true;
}

int FindChannelClipPoints(const std::int32_t* red, const std::int32_t* green, const std::int32_t* blue, int bins,
                          std::int64_t darkClip, std::int64_t brightClip, int* redBlack, int* redWhite,
                          int* greenBlack, int* greenWhite, int* blueBlack, int* blueWhite)
{
    const std::int32_t* tables[3] = {red, green, blue};
    ClipPoints points[3];
    for (int c = 0; c < 3; ++c) {
        if (!tables[c] || !FindClipPoints(tables[c], bins, darkClip, brightClip, points[c]))
            return 0;
        points[c].white = std::min(std::max(points[c].white, points[c].black + 1), bins - 1);
    }
    Store(redBlack, points[0].black), Store(redWhite, points[0].white);
    Store(greenBlack, points[1].black), Store(greenWhite, points[1].white);
    Store(blueBlack, points[2].black), Store(blueWhite, points[2].white);
    return 1;
}

int ComputeAutoExposure(const CDIBPtr& source, double* exposure, int* contrast, double clipPercent,
                        ConvertCallback progress, void* context)
{
    if (!source.IsValid() || !Started(progress, context))
        return 0;
    HistogramRecord record;
    if (!record.Compute(source, progress, context))
        return 0;
    // 16-bit grey counts lie in the first 256 bins by their high byte.
    const int bins = source->GetBitCount() == 64 ? 65536 : 256;
    const bool grey = source->IsGrey();
    std::vector<std::int64_t> cumulative(static_cast<std::size_t>(bins));
    std::int64_t total = 0;
    for (int j = 0; j < bins; ++j) {
        total += grey ? record.Luminance()[j]
                      : std::int64_t(record.Red()[j]) + record.Green()[j] + record.Blue()[j];
        cumulative[j] = total;
    }
    if (total == 0)
        return 0;
    const double f = clipPercent * 0.01;
    int level = bins - 1;
    while (level >= 0 && !(f < 1.0 - double(cumulative[level]) / double(total)))
        --level;
    // Level 0 would ask for an infinite exposure.
    if (level <= 0)
        return 0;
    double h = double(level) / bins;
    h = h >= 0.04045 ? std::pow((h + 0.055) / 1.055, 2.4) : h / 12.92;
    if (exposure)
        *exposure = std::log2(1.0 / h);
    Store(contrast, 0);
    return 1;
}

int AutoLevelsLuminance(const CDIBPtr& source, int* black, int* white, const HistogramRecord* record,
                        double darkPercent, double brightPercent, ConvertCallback progress, void* context)
{
    if (!source.IsValid() || !record || !record->Luminance() || !Started(progress, context))
        return 0;
    const int bits = source->GetBitCount();
    if (bits != 8 && bits != 24 && bits != 32 && bits != 64)
        return 0;
    const std::int64_t n = PixelsOf(*source);
    ClipPoints points;
    if (!FindClipPoints(record->Luminance(), record->GetBinCount(), ClipCount(darkPercent, n),
                        ClipCount(brightPercent, n), points))
        return 0;
    Store(black, points.black);
    Store(white, points.white);
    return 1;
}

int AutoLevelsChannels(const BITMAPINFOHEADER& header, int* redBlack, int* redWhite, int* greenBlack,
                       int* greenWhite, int* blueBlack, int* blueWhite, const HistogramRecord* record,
                       double darkPercent, double brightPercent, ConvertCallback progress, void* context)
{
    const int bits = header.biBitCount;
    if ((bits != 8 && bits != 24 && bits != 32 && bits != 64) || !record || !record->Red() ||
        !Started(progress, context))
        return 0;
    const std::int64_t n = std::int64_t(header.biWidth) * std::abs(std::int64_t(header.biHeight));
    return FindChannelClipPoints(record->Red(), record->Green(), record->Blue(), record->GetBinCount(),
                                 ClipCount(darkPercent, n), ClipCount(brightPercent, n), redBlack, redWhite,
                                 greenBlack, greenWhite, blueBlack, blueWhite);
}

int AutoLevelsFromCHistogram(const CHistogram& histogram, int* redBlack, int* redWhite, int* greenBlack,
                             int* greenWhite, int* blueBlack, int* blueWhite, double darkPercent,
                             double brightPercent, ConvertCallback progress, void* context)
{
    if (!histogram.IsValid() || !Started(progress, context))
        return 0;
    const std::int64_t n = histogram.GetPixelCount();
    return FindChannelClipPoints(histogram.GetRed(), histogram.GetGreen(), histogram.GetBlue(),
                                 histogram.GetBinCount(), ClipCount(darkPercent, n), ClipCount(brightPercent, n),
                                 redBlack, redWhite, greenBlack, greenWhite, blueBlack, blueWhite);
}

int AutoLevelsGrey(const CDIBPtr& source, ExposureBrightnessSettings* settings, int* white, double darkPercent,
                   double brightPercent, ConvertCallback progress, void* context)
{
    if (!source.IsValid() || !Started(progress, context))
        return 0;
    const int format = source->GetPixelFormat();
    std::array<std::int32_t, 256> counts{};
    const int counted = format == PF_GREY16 ? CountGreyHistogram16(source, counts.data(), progress, context)
                        : (format == PF_GREY8 || format == PF_BGR24)
                            ? CountGreyHistogram8(source, counts.data(), progress, context)
                            : 0;
    const std::int64_t n = PixelsOf(*source);
    ClipPoints points;
    if (!counted || !FindClipPoints(counts.data(), 256, ClipCount(darkPercent, n), ClipCount(brightPercent, n), points))
        return 0;
    if (format == PF_GREY16) {
        points.black *= 256;
        points.white = std::min(std::max(points.black + 1, points.white * 256), 65535);
    }
    if (settings)
        settings->BlackPoint = points.black;
    Store(white, points.white);
    return 1;
}

int AutoLevelsRGB(const CDIBPtr& source, int* redBlack, int* redWhite, int* greenBlack, int* greenWhite,
                  int* blueBlack, int* blueWhite, double darkPercent, double brightPercent,
                  ConvertCallback progress, void* context)
{
    if (!source.IsValid() || (source->GetBitCount() != 8 && source->GetBitCount() != 24) ||
        !Started(progress, context))
        return 0;
    std::array<std::array<std::int32_t, 256>, 3> counts{};
    if (!CountHistogram(source, counts[0].data(), counts[1].data(), counts[2].data(), nullptr, progress, context))
        return 0;
    const std::int64_t n = PixelsOf(*source);
    ClipPoints points[3];
    for (int c = 0; c < 3; ++c)
        if (!FindClipPoints(counts[c].data(), 256, ClipCount(darkPercent, n), ClipCount(brightPercent, n), points[c]))
            return 0;
    Store(redBlack, points[0].black), Store(redWhite, points[0].white);
    Store(greenBlack, points[1].black), Store(greenWhite, points[1].white);
    Store(blueBlack, points[2].black), Store(blueWhite, points[2].white);
    return 1;
}

namespace {

// Pixels binned by the sum of their channels, with the channel sums of each
// bin in 64 bits (large flat 16-bit areas pass 32 bits).
struct SumBins {
    explicit SumBins(std::size_t n) : count(n), sums(n) {}
    void Add(int r, int g, int b)
    {
        const std::size_t bin = std::size_t(r) + g + b;
        ++count[bin];
        sums[bin][0] += r, sums[bin][1] += g, sums[bin][2] += b;
    }
    void AddIndex(int index)
    {
        ++count[index];
        sums[index][0] += index, sums[index][1] += index, sums[index][2] += index;
    }
    void MeanOf(std::size_t bin, int out[3]) const
    {
        for (int c = 0; c < 3; ++c)
            out[c] = static_cast<int>(double(sums[bin][c]) / double(count[bin]) + 0.5);
    }
    std::vector<std::int64_t> count;
    std::vector<std::array<std::int64_t, 3>> sums;
};

void Collect(const CDIB& dib, SumBins& bins)
{
    const int bits = dib.GetBitCount();
    const std::int32_t width = dib.GetWidth();
    for (std::int32_t y = 0; y < dib.GetHeight(); ++y) {
        const BYTE* row = dib.GetRow(y);
        if (!row)
            continue;
        if (bits == 64) {
            const auto* p = reinterpret_cast<const std::uint16_t*>(row);
            for (std::int32_t x = 0; x < width; ++x, p += 4)
                bins.Add(p[0], p[1], p[2]);
        } else if (bits == 8) {
            for (std::int32_t x = 0; x < width; ++x)
                bins.AddIndex(row[x]);
        } else {
            const int step = bits / 8;
            for (std::int32_t x = 0; x < width; ++x, row += step)
                bins.Add(row[2], row[1], row[0]);
        }
    }
}

} // namespace

int AutoColorPoints(const CDIBPtr& source, ColourPoints& points, double darkPercent, double brightPercent)
{
    if (!source.IsValid())
        return 0;
    const int bits = source->GetBitCount();
    if (bits != 8 && bits != 24 && bits != 32 && bits != 64)
        return 0;
    SumBins bins(bits == 64 ? 196606 : 766);
    Collect(*source, bins);
    const std::int64_t n = PixelsOf(*source);
    const std::int64_t darkClip = ClipCount(darkPercent, n), brightClip = ClipCount(brightPercent, n);
    const std::size_t size = bins.count.size();
    std::size_t dark = size, bright = size;
    std::int64_t below = 0;
    for (std::size_t i = 0; i < size && dark == size; below += bins.count[i], ++i)
        if (bins.count[i] > 0 && below >= darkClip)
            dark = i;
    std::int64_t above = 0;
    for (std::size_t k = 0; k < size && bright == size; above += bins.count[size - 1 - k], ++k)
        if (bins.count[size - 1 - k] > 0 && above >= brightClip)
            bright = size - 1 - k;
    if (dark == size || bright == size)
        return 0;
    bins.MeanOf(dark, points.dark);
    bins.MeanOf(bright, points.bright);
    return 1;
}
