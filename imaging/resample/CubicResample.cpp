#include "imaging/resample/CubicResample.h"

#include "imaging/dib/DIB.h"
#include "imaging/parallel/OpenMP.h"
#include "imaging/parallel/ParallelRows.h"
#include "imaging/refine/EnlargementRefine.h"
#include "imaging/util/ParallelProgress.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>

namespace cubic {

namespace {

ResampleTables g_tables;
std::once_flag g_tablesOnce;
std::atomic<bool> g_built{false};

double CatmullRom(double x)
{
    if (x < 1.0)
        return (1.5 * x - 2.5) * x * x + 1.0;
    if (x < 2.0)
        return ((2.5 - 0.5 * x) * x - 4.0) * x + 2.0;
    return 0.0;
}

void BuildTables()
{
    g_tables.lanczos[0] = 1.0f;
    g_tables.lanczosInt[0] = 1024;
    for (int i = 1; i < kLanczosEntries; ++i) {
        const float l = Lanczos3(static_cast<float>(i / 256.0));
        g_tables.lanczos[i] = l;
        g_tables.lanczosInt[i] = static_cast<std::int32_t>(1024.0f * l + 0.5f);
    }
    for (int j = 0; j < kCatmullRomEntries; ++j) {
        const double k = CatmullRom(j / 256.0);
        g_tables.catmullRom[j] = static_cast<float>(k);
        g_tables.catmullRomInt[j] = static_cast<std::int32_t>(1024.0 * k + 0.5);
    }
    for (int i = 0; i < 256; ++i)
        g_tables.logLevel[i] = std::trunc(106.0f * std::log10(static_cast<float>(i + 1)));
    g_built.store(true);
}

} // namespace

const ResampleTables& Tables()
{
    std::call_once(g_tablesOnce, BuildTables);
    return g_tables;
}

bool TablesBuilt()
{
    return g_built.load();
}

float Lanczos3(float x)
{
    const float ax = std::fabs(x);
    if (ax < 1e-6f)
        return 1.0f;
    if (ax >= 3.0f)
        return 0.0f;
    const float a = 3.14159265f * ax;
    const float third = a * 0.33333334f;
    return std::sin(a) * std::sin(third) / (third * a);
}

float PythagSum(float a, float b)
{
    float p = std::max(std::fabs(a), std::fabs(b));
    float q = std::min(std::fabs(a), std::fabs(b));
    if (double(p) < 0.01)
        return q;
    float r = (q / p) * (q / p);
    while (double(r) >= 0.01) {
        const float s = r / (r + 4.0f);
        p = p * (2.0f * s + 1.0f);
        q = q * s;
        r = (q / p) * (q / p);
    }
    return p;
}

} // namespace cubic

namespace {

// One sample type's arithmetic: 8-bit samples use 10-bit integer weights,
// 16-bit samples single-precision weights.
template <typename T>
struct SampleTraits;

template <>
struct SampleTraits<std::uint8_t> {
    using Weight = std::int32_t;
    using Sum = std::int64_t;
    static constexpr int kChannels = 3;
    static constexpr float kMax = 255.0f;
    static Weight CubicWeight(double k) { return static_cast<Weight>(1024.0 * k + 0.5); }
    static std::uint8_t Finish(Sum sum)
    {
        const Sum v = sum / (1 << 20);
        return static_cast<std::uint8_t>(v <= 0 ? 0 : (v > 255 ? 255 : v));
    }
    static float StretchedWeight(int index) { return static_cast<float>(cubic::Tables().catmullRomInt[index]); }
};

template <>
struct SampleTraits<std::uint16_t> {
    using Weight = float;
    using Sum = float;
    static constexpr int kChannels = 4;
    static constexpr float kMax = 65535.0f;
    static Weight CubicWeight(double k) { return static_cast<float>(k); }
    static std::uint16_t Finish(Sum sum) { return static_cast<std::uint16_t>(std::clamp(sum, 0.0f, 65535.0f)); }
    static float StretchedWeight(int index) { return cubic::Tables().catmullRom[index]; }
};

using Picture = RefinePicture;

Picture Describe(CDIB& dib)
{
    return {dib.GetRow(0), dib.GetStride(), dib.GetWidth(), dib.GetHeight()};
}

// Mitchell-Netravali with B = 1 - 2s', C = s', s' = sharpness / 3.
double CubicKernel(double d, float sharpness)
{
    const double s = sharpness * 0.33333334f;
    if (d < 1.0)
        return (2 * s + 0.5) * d * d * d - (3 * s + 1) * d * d + (2.0 / 3.0) * (s + 1);
    if (d < 2.0)
        return -((4 * s + 1) / 6) * d * d * d + (3 * s + 1) * d * d - (4 * s + 2) * d + (4.0 / 3.0) * (s + 1);
    return 0.0;
}

template <typename T>
struct FiveTaps {
    std::int32_t index[5];
    typename SampleTraits<T>::Weight weight[5];
};

template <typename T>
std::vector<FiveTaps<T>> CubicTaps(std::int32_t sourceSize, std::int32_t destinationSize, float sharpness)
{
    const float scale = static_cast<float>(sourceSize) / destinationSize;
    std::vector<FiveTaps<T>> taps(destinationSize);
    for (std::int32_t j = 0; j < destinationSize; ++j) {
        const double x = j * scale + (scale - 1) / 2;
        const std::int32_t c = std::clamp<std::int32_t>(x >= 0 ? static_cast<std::int32_t>(x + 0.5) : 0, 0,
                                                        sourceSize - 1);
        for (int t = 0; t < 5; ++t) {
            const std::int32_t tap = c - 2 + t;
            taps[j].index[t] = std::clamp(tap, 0, sourceSize - 1);
            taps[j].weight[t] = SampleTraits<T>::CubicWeight(CubicKernel(std::fabs(x - tap), sharpness));
        }
    }
    return taps;
}

template <typename T>
bool CubicMode(const Picture& src, const Picture& dst, float sharpness, ParallelProgress& progress)
{
    using Traits = SampleTraits<T>;
    constexpr int C = Traits::kChannels;
    const auto columns = CubicTaps<T>(src.width, dst.width, sharpness);
    const auto rows = CubicTaps<T>(src.height, dst.height, sharpness);
    ForEachRowParallel(0, dst.height, [&](int i) {
        auto* out = reinterpret_cast<T*>(dst.row0 + i * dst.stride);
        const FiveTaps<T>& r = rows[i];
        for (std::int32_t j = 0; j < dst.width; ++j) {
            const FiveTaps<T>& c = columns[j];
            typename Traits::Sum sum[3] = {};
            for (int a = 0; a < 5; ++a) {
                const auto* in = reinterpret_cast<const T*>(src.row0 + r.index[a] * src.stride);
                for (int b = 0; b < 5; ++b) {
                    const auto w = r.weight[a] * c.weight[b];
                    const T* sample = in + std::int64_t(c.index[b]) * C;
                    for (int ch = 0; ch < 3; ++ch)
                        sum[ch] += static_cast<typename Traits::Sum>(w) * sample[ch];
                }
            }
            for (int ch = 0; ch < 3; ++ch)
                out[j * C + ch] = Traits::Finish(sum[ch]);
            if (C == 4)
                out[j * C + 3] = 0;
        }
        progress.ItemDoneRaw(omp_get_thread_num(), true);
    }, [&](int) { return !progress.Stopped(); });
    // A stop asked on thread 0's last row ends no loop but still counts.
    return !progress.Stopped();
}

struct Window {
    std::int32_t first;
    std::int32_t last;
    std::vector<float> weights;
};

// Source range and stretched Catmull-Rom weights around centre x.
Window ReductionWindow(double x, double radius, std::int32_t size, bool integerTable)
{
    Window w;
    w.first = std::max(0, static_cast<std::int32_t>(x - radius) + 1);
    w.last = std::min(size - 1, static_cast<std::int32_t>(x + radius));
    for (std::int32_t k = w.first; k <= w.last; ++k) {
        const auto index = static_cast<std::int64_t>(std::fabs(x - k) * 512 / radius);
        float weight = 0.0f;
        if (index <= 511)
            weight = integerTable ? SampleTraits<std::uint8_t>::StretchedWeight(int(index))
                                  : SampleTraits<std::uint16_t>::StretchedWeight(int(index));
        w.weights.push_back(weight);
    }
    return w;
}

template <typename T>
bool ReductionMode(const Picture& src, const Picture& dst, ParallelProgress& progress)
{
    using Traits = SampleTraits<T>;
    constexpr int C = Traits::kChannels;
    constexpr bool integerTable = sizeof(T) == 1;
    const float sx = static_cast<float>(src.width) / dst.width;
    const float sy = static_cast<float>(src.height) / dst.height;
    const auto radius = [](std::int32_t s, std::int32_t d) {
        return static_cast<double>(static_cast<float>(std::min({s / 2.0 - 1, 2.0 * s / d, 16.0})));
    };
    const double rx = radius(src.width, dst.width);
    const double ry = radius(src.height, dst.height);
    std::vector<Window> columns(dst.width);
    for (std::int32_t j = 0; j < dst.width; ++j)
        columns[j] = ReductionWindow(double(j * sx), rx, src.width, integerTable);
    ForEachRowParallel(0, dst.height, [&](int i) {
        const Window rows = ReductionWindow(double(i * sy), ry, src.height, integerTable);
        auto* out = reinterpret_cast<T*>(dst.row0 + i * dst.stride);
        for (std::int32_t j = 0; j < dst.width; ++j) {
            const Window& cw = columns[j];
            float total[3] = {}, weightTotal = 0.0f;
            for (std::int32_t r = rows.first; r <= rows.last; ++r) {
                const auto* in = reinterpret_cast<const T*>(src.row0 + r * src.stride);
                float line[3] = {}, lineWeight = 0.0f;
                for (std::int32_t k = cw.first; k <= cw.last; ++k) {
                    const float w = cw.weights[k - cw.first];
                    for (int ch = 0; ch < 3; ++ch)
                        line[ch] += w * in[std::int64_t(k) * C + ch];
                    lineWeight += w;
                }
                const float v = rows.weights[r - rows.first];
                for (int ch = 0; ch < 3; ++ch)
                    total[ch] += line[ch] * v;
                weightTotal += lineWeight * v;
            }
            for (int ch = 0; ch < 3; ++ch) {
                const float value = weightTotal != 0.0f ? std::trunc(total[ch] * (1.0f / weightTotal) + 0.5f) : 0.0f;
                out[j * C + ch] = static_cast<T>(std::clamp(value, 0.0f, Traits::kMax));
            }
        }
        progress.ItemDoneRaw(omp_get_thread_num(), true);
    }, [&](int) { return !progress.Stopped(); });
    // A stop asked on thread 0's last row ends no loop but still counts.
    return !progress.Stopped();
}

// Sharpens edges that the cubic pass left soft; only enlargements have them.
template <typename T>
bool RefineEnlargement(const Picture& src, const Picture& dst, bool skinGuard, float sharpness,
                       ConvertCallback callback, void* context)
{
    if (dst.width <= src.width || dst.height <= src.height)
        return true;
    const auto refine = sizeof(T) == 1 ? RefineEnlargement8 : RefineEnlargement16;
    return refine(src, dst, dst.height - 1, dst.height, skinGuard, sharpness, callback, context) != RefineStopped;
}

template <typename T>
bool ResampleRows(const Picture& src, const Picture& dst, float sharpness, bool skinGuard, ConvertCallback callback,
                  void* context)
{
    const bool cubicMode = dst.width > (2.0 / 3.0) * src.width && dst.height > (2.0 / 3.0) * src.height;
    cubic::Tables();
    ParallelProgress progress(callback, context, cubicMode ? 5 * dst.height : dst.height);
    if (!cubicMode)
        return ReductionMode<T>(src, dst, progress);
    return CubicMode<T>(src, dst, sharpness, progress) &&
           RefineEnlargement<T>(src, dst, skinGuard, sharpness, callback, context);
}

} // namespace

int ResampleDIBCubic(CDIBPtr source, CDIBPtr destination, float sharpness, int skinFlag, ConvertCallback progress,
                     void* context)
{
    if (!source.IsValid() || !destination.IsValid())
        return 0;
    const int bits = source->GetBitCount();
    if ((bits != 24 && bits != 64) || destination->GetBitCount() != bits)
        return 0;
    if (source->GetWidth() == destination->GetWidth() && source->GetHeight() == destination->GetHeight())
        return 0;
    // Checked on every call, not only before the tables exist.
    if (!(sharpness >= cubic::kMinSharpness && sharpness <= cubic::kMaxSharpness))
        return 0;
    if (std::min({source->GetWidth(), source->GetHeight(), destination->GetWidth(), destination->GetHeight()}) < 8)
        return 0;
    if (source->IsBanded() || destination->IsBanded() || !source->GetRow(0) || !destination->GetRow(0))
        return 0;
    const Picture src = Describe(*source);
    const Picture dst = Describe(*destination);
    const bool done = bits == 24 ? ResampleRows<std::uint8_t>(src, dst, sharpness, skinFlag != 0, progress, context)
                                 : ResampleRows<std::uint16_t>(src, dst, sharpness, skinFlag != 0, progress, context);
    return done ? 1 : 0;
}
