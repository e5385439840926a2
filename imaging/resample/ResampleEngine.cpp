#include "imaging/resample/ResampleEngine.h"

#include "imaging/dib/DIB.h"
#include "imaging/parallel/ParallelRows.h"
#include "imaging/util/ParallelProgress.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace resample {

namespace {

// Destination columns handled together, so that source and destination rows
// are touched in short runs instead of one pixel per cache line.
constexpr int kBlock = 16;

struct TapSpan {
    const Tap* taps;
    std::int32_t count;
};

// True when every tap reads the same sample as the first one; such areas are
// copied exactly instead of being rounded.
template <typename T, int C>
bool AllSame(const T* base, TapSpan span)
{
    const T* reference = base + std::int64_t(span.taps[0].index) * C;
    for (std::int32_t k = 1; k < span.count; ++k) {
        const T* sample = base + std::int64_t(span.taps[k].index) * C;
        for (int c = 0; c < C; ++c) {
            if (sample[c] != reference[c])
                return false;
        }
    }
    return true;
}

// 8-bit channels: colour truncates through the saturation table, the alpha
// of 32 bpp pixels rounds to nearest.
template <int C>
struct Bytes {
    using Source = std::uint8_t;
    using Temp = std::uint8_t;
    static constexpr int kChannels = C;

    template <typename In, typename Out>
    static void Filter(const In* base, TapSpan span, Out* out)
    {
        if (AllSame<In, C>(base, span)) {
            std::memcpy(out, base + std::int64_t(span.taps[0].index) * C, C);
            return;
        }
        std::int32_t sum[C] = {};
        for (std::int32_t k = 0; k < span.count; ++k) {
            const In* sample = base + std::int64_t(span.taps[k].index) * C;
            const std::int32_t w = span.taps[k].weight;
            for (int c = 0; c < C; ++c)
                sum[c] += w * sample[c];
        }
        for (int c = 0; c < C; ++c) {
            if (C == 4 && c == 3) {
                const float a = std::rint(static_cast<float>(sum[c] * (1.0 / 65535)));
                out[c] = static_cast<Out>(std::clamp(a, 0.0f, 255.0f));
            } else {
                out[c] = Saturate8(sum[c] >> 16);
            }
        }
    }
    static void Horizontal(const Source* row, TapSpan span, Temp* out) { Filter(row, span, out); }
    static void Vertical(const Temp* column, TapSpan span, std::uint8_t* out) { Filter(column, span, out); }
};

// 16-bit channels in 64-bit integer sums.
struct Words {
    using Source = std::uint16_t;
    using Temp = std::uint16_t;
    static constexpr int kChannels = 4;

    static void Filter(const std::uint16_t* base, TapSpan span, std::uint16_t* out)
    {
        if (AllSame<std::uint16_t, 4>(base, span)) {
            std::memcpy(out, base + std::int64_t(span.taps[0].index) * 4, 8);
            return;
        }
        std::int64_t sum[4] = {};
        for (std::int32_t k = 0; k < span.count; ++k) {
            const std::uint16_t* sample = base + std::int64_t(span.taps[k].index) * 4;
            const std::int64_t w = span.taps[k].weight;
            for (int c = 0; c < 4; ++c)
                sum[c] += w * sample[c];
        }
        for (int c = 0; c < 3; ++c)
            out[c] = sum[c] < 0 ? 0 : (sum[c] > 0xFFFFFFFFll ? 0xFFFF : static_cast<std::uint16_t>(sum[c] >> 16));
        const float a = std::rint(static_cast<float>(sum[3] * (1.0 / 65535)));
        out[3] = static_cast<std::uint16_t>(std::clamp(a, 0.0f, 65535.0f));
    }
    static void Horizontal(const Source* row, TapSpan span, Temp* out) { Filter(row, span, out); }
    static void Vertical(const Temp* column, TapSpan span, std::uint8_t* out)
    {
        std::uint16_t value[4];
        Filter(column, span, value);
        std::memcpy(out, value, 8);
    }
};

// 16-bit channels in single precision, four lanes; the temporary column
// keeps the rounded values as 32-bit integers.
struct Floats {
    using Source = std::uint16_t;
    using Temp = std::int32_t;
    static constexpr int kChannels = 4;

    template <typename In>
    static void Filter(const In* base, TapSpan span, std::int32_t* out)
    {
        if (AllSame<In, 4>(base, span)) {
            const In* sample = base + std::int64_t(span.taps[0].index) * 4;
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<std::int32_t>(sample[c]);
            return;
        }
        float sum[4] = {};
        for (std::int32_t k = 0; k < span.count; ++k) {
            const In* sample = base + std::int64_t(span.taps[k].index) * 4;
            const float w = static_cast<float>(span.taps[k].weight);
            for (int c = 0; c < 4; ++c)
                sum[c] += w * static_cast<float>(sample[c]);
        }
        for (int c = 0; c < 4; ++c)
            out[c] = static_cast<std::int32_t>(std::lrint(std::clamp(sum[c] / 65535.0f, 0.0f, 65535.0f)));
    }
    static void Horizontal(const Source* row, TapSpan span, Temp* out) { Filter(row, span, out); }
    static void Vertical(const Temp* column, TapSpan span, std::uint8_t* out)
    {
        std::int32_t value[4];
        Filter(column, span, value);
        for (int c = 0; c < 4; ++c) {
            const auto word = static_cast<std::uint16_t>(value[c]);
            std::memcpy(out + 2 * c, &word, 2);
        }
    }
};

struct RowBand {
    std::vector<std::vector<Tap>> lists; // per destination row, indexes relative to firstSource
    std::int32_t firstSource = 0;
    std::int32_t sourceRows = 0;
};

// Vertical lists of the destination rows in range, and the band of source
// rows they read. False when memory ran out.
bool BuildRowBand(RowBand& band, const ZoomJob& job, std::int32_t sourceHeight, std::int32_t outputHeight)
{
    try {
        band.lists.resize(outputHeight);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const double yscale = static_cast<double>(outputHeight) / sourceHeight;
    ParallelProgress failures(nullptr, nullptr, 0);
    ForEachRowParallel(job.firstRow, job.endRow, [&](int d) {
        try {
            ComputeContributions(band.lists[d], yscale, job.kernel, sourceHeight, d);
        } catch (const std::bad_alloc&) {
            failures.Stop();
        }
    });
    if (failures.Stopped())
        return false;
    std::int32_t low = sourceHeight, high = -1;
    for (std::int32_t d = job.firstRow; d < job.endRow; ++d) {
        for (const Tap& tap : band.lists[d]) {
            low = std::min(low, tap.index);
            high = std::max(high, tap.index);
        }
    }
    band.firstSource = low;
    band.sourceRows = high - low + 1;
    for (std::int32_t d = job.firstRow; d < job.endRow; ++d) {
        for (Tap& tap : band.lists[d])
            tap.index -= low;
    }
    return true;
}

template <typename Policy>
int ZoomColumns(const CDIB& source, CDIB& output, const ZoomJob& job, const RowBand& band)
{
    using Source = typename Policy::Source;
    using Temp = typename Policy::Temp;
    constexpr int C = Policy::kChannels;
    const std::int32_t W = source.GetWidth();
    const std::int32_t outputWidth = output.GetWidth();
    const double xscale = static_cast<double>(outputWidth) / W;
    const int outputPixelBytes = output.GetBitCount() / 8;
    const std::int64_t columnSamples = std::int64_t(band.sourceRows) * C;

    struct Scratch {
        std::vector<Temp> columns;
        std::vector<std::vector<Tap>> taps;
    };
    std::vector<Scratch> scratch;
    try {
        scratch.resize(omp_get_max_threads());
        for (Scratch& s : scratch) {
            s.columns.resize(columnSamples * kBlock);
            s.taps.resize(kBlock);
        }
    } catch (const std::bad_alloc&) {
        return -1;
    }

    ParallelProgress progress(job.progress, job.context, outputWidth, job.progressStart, job.progressEnd);
    bool outOfMemory = false;
    const int blocks = (outputWidth + kBlock - 1) / kBlock;
    ForEachRowParallel(0, blocks, [&](int block) {
        const int thread = omp_get_thread_num();
        Scratch& s = scratch[thread];
        const std::int32_t x0 = block * kBlock;
        const int count = std::min<std::int32_t>(kBlock, outputWidth - x0);
        TapSpan spans[kBlock];
        try {
            for (int b = 0; b < count; ++b) {
                ComputeContributions(s.taps[b], xscale, job.kernel, W, x0 + b);
                spans[b] = {s.taps[b].data(), static_cast<std::int32_t>(s.taps[b].size())};
            }
        } catch (const std::bad_alloc&) {
#pragma omp atomic write
            outOfMemory = true;
            progress.Stop();
            return;
        }
        for (std::int32_t r = 0; r < band.sourceRows; ++r) {
            const auto* row = reinterpret_cast<const Source*>(source.GetRow(band.firstSource + r));
            for (int b = 0; b < count; ++b)
                Policy::Horizontal(row, spans[b], s.columns.data() + b * columnSamples + std::int64_t(r) * C);
        }
        for (std::int32_t d = job.firstRow; d < job.endRow; ++d) {
            const TapSpan vertical{band.lists[d].data(), static_cast<std::int32_t>(band.lists[d].size())};
            std::uint8_t* out = output.GetRow(d) + std::int64_t(x0) * outputPixelBytes;
            for (int b = 0; b < count; ++b)
                Policy::Vertical(s.columns.data() + b * columnSamples, vertical, out + b * outputPixelBytes);
        }
        for (int b = 0; b < count; ++b)
            progress.ItemDone(thread);
    }, [&](int) { return !progress.Stopped(); });
    if (outOfMemory)
        return -1;
    return progress.Stopped() ? 0 : 1;
}

} // namespace

int Zoom(const CDIB& source, CDIB& output, const ZoomJob& job)
{
    if (source.GetBitCount() != output.GetBitCount() || job.firstRow < 0 || job.endRow > output.GetHeight())
        return 0;
    if (job.firstRow >= job.endRow)
        return 1;
    RowBand band;
    if (!BuildRowBand(band, job, source.GetHeight(), output.GetHeight()))
        return -1;
    switch (source.GetBitCount()) {
    case 8: return ZoomColumns<Bytes<1>>(source, output, job, band);
    case 24: return ZoomColumns<Bytes<3>>(source, output, job, band);
    case 32: return ZoomColumns<Bytes<4>>(source, output, job, band);
    case 64:
        return job.floatPath ? ZoomColumns<Floats>(source, output, job, band)
                             : ZoomColumns<Words>(source, output, job, band);
    default: return 0;
    }
}

} // namespace resample
