#include "imaging/refine/EnlargementRefine.h"

#include "imaging/resample/CubicResample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using cubic::PythagSum;

// 8-bit samples use 10-bit integer weights whose products are scaled back by
// 2^-20; 16-bit samples use float weights and levels 256 times larger.
template <typename T>
struct RefineTraits;

template <>
struct RefineTraits<std::uint8_t> {
    static constexpr int kChannels = 3;
    static constexpr double kUnit = 1.0;
    static constexpr double kProductScale = 1.0 / (1 << 20);
    static constexpr int kBlue = 0, kGreen = 1, kRed = 2;
    static double Weight(double w) { return std::trunc(1024.0 * w + 0.5); }
    static double LanczosAt(int index) { return cubic::Tables().lanczosInt[index]; }
    static int HighByte(std::uint8_t v) { return v; }
    static std::uint8_t Store(double v)
    {
        const double rounded = std::trunc(v + 0.5);
        return static_cast<std::uint8_t>(rounded <= 0 ? 0 : (rounded > 255 ? 255 : rounded));
    }
};

template <>
struct RefineTraits<std::uint16_t> {
    static constexpr int kChannels = 4;
    static constexpr double kUnit = 256.0;
    static constexpr double kProductScale = 1.0;
    static constexpr int kBlue = 2, kGreen = 1, kRed = 0;
    static double Weight(double w) { return static_cast<float>(w); }
    static double LanczosAt(int index) { return cubic::Tables().lanczos[index]; }
    static int HighByte(std::uint16_t v) { return v >> 8; }
    static std::uint16_t Store(double v) { return static_cast<std::uint16_t>(std::clamp(v, 0.0, 65535.0)); }
};

// Quadratic B-spline.
double BSpline(double d)
{
    d = std::fabs(d);
    if (d < 0.5)
        return 0.75 - d * d;
    if (d < 1.5)
        return 0.5 * (1.5 - d) * (1.5 - d);
    return 0.0;
}

template <typename T>
double LanczosWeight(double d)
{
    const auto index = static_cast<std::int64_t>(256.0 * std::fabs(d));
    return index > cubic::kLanczosEntries - 1 ? 0.0 : RefineTraits<T>::LanczosAt(int(index));
}

// Where one destination column (or row) falls in the source, and its weights.
struct Axis {
    std::int32_t nearest;
    double fraction;       // position − nearest
    double spline[3];      // nearest − 1, nearest, nearest + 1
    std::int32_t tap[6];   // nearest − 2 … nearest + 2 and the far tap, clamped
    double lanczos[6];
};

template <typename T>
std::vector<Axis> AxisSamples(std::int32_t sourceSize, std::int32_t destinationSize)
{
    const float scale = static_cast<float>(sourceSize) / destinationSize;
    std::vector<Axis> axes(destinationSize);
    for (std::int32_t j = 0; j < destinationSize; ++j) {
        Axis& a = axes[j];
        const double x = j * scale + (scale - 1) / 2;
        a.nearest = std::clamp<std::int32_t>(x >= 0 ? static_cast<std::int32_t>(x + 0.5) : 0, 0, sourceSize - 1);
        a.fraction = x - a.nearest;
        for (int k = 0; k < 3; ++k)
            a.spline[k] = RefineTraits<T>::Weight(BSpline(x - (a.nearest - 1 + k)));
        for (int k = 0; k < 5; ++k) {
            a.tap[k] = std::clamp(a.nearest - 2 + k, 0, sourceSize - 1);
            a.lanczos[k] = LanczosWeight<T>(x - (a.nearest - 2 + k));
        }
        const double before = std::fabs(x - (a.nearest - 1)), after = std::fabs(x - (a.nearest + 1));
        a.tap[5] = std::clamp(before >= after ? a.nearest + 3 : a.nearest - 3, 0, sourceSize - 1);
        a.lanczos[5] = LanczosWeight<T>(std::min(before, after) + 2);
    }
    return axes;
}

// Skin colours get a smaller divisor and so a higher activity threshold:
// fine skin texture is left to the smooth cubic result.
double SkinDivisor(int blue, int green, int red)
{
    const float* G = cubic::Tables().logLevel;
    const double a = G[red] - G[green];
    const double b = G[blue] - (G[red] + G[green]) / 2;
    if (a > 130)
        return 3;
    const double n = PythagSum(float(a), float(b));
    if (n < 5 || n > 130)
        return 3;
    const double h = std::atan2(a, b) * 57.29577951;
    if (h < 110 || h > 170)
        return 3;
    if (n >= 10 && n <= 60 && h >= 120 && h <= 150)
        return 1;
    if (n < 20 || n > 120 || h < 140 || h > 160)
        return 1.5;
    return 1;
}

using Window = double[5][5];

struct Gradients {
    double gx = 0, gy = 0, ax = 0, ay = 0;
};

Gradients WindowGradients(const Window& w, const Axis& row, const Axis& column, double scale)
{
    Gradients g;
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            const double weight = row.spline[a] * column.spline[b];
            const double dx = w[1 + a][2 + b] - w[1 + a][b];
            const double dy = w[2 + a][1 + b] - w[a][1 + b];
            g.gx += weight * dx, g.gy += weight * dy;
            g.ax += weight * std::fabs(dx), g.ay += weight * std::fabs(dy);
        }
    g.gx *= scale, g.gy *= scale, g.ax *= scale, g.ay *= scale;
    return g;
}

// B-spline interpolation over the 3 × 3 window samples nearest (row, column).
double WindowSample(const Window& w, double row, double column)
{
    const auto nr = static_cast<int>(std::lround(row)), nc = static_cast<int>(std::lround(column));
    double sum = 0;
    for (int a = -1; a <= 1; ++a) {
        const double wr = BSpline(row - (nr + a));
        for (int b = -1; b <= 1; ++b)
            sum += wr * BSpline(column - (nc + b)) * w[std::clamp(nr + a, 0, 4)][std::clamp(nc + b, 0, 4)];
    }
    return sum;
}

struct EdgeSample {
    double value;
    double strength;  // 0 … 1, how clear the edge is
};

// Value sampled along and across the edge whose gradient is (gx, gy).
EdgeSample EdgeValue(const Window& w, const Axis& row, const Axis& column, const Gradients& g, double strength,
                 float sharpness, double unit)
{
    const double e = -g.gy;
    double dr, dc;
    if (std::fabs(e) < 1e-6) {
        dr = g.gx > 0 ? 1 : -1, dc = 0;
    } else if (std::fabs(g.gx) < 1e-6) {
        dr = 0, dc = 1;
    } else {
        const double n = PythagSum(float(std::fabs(g.gx)), float(std::fabs(e)));
        dr = std::fabs(g.gx) / n, dc = std::fabs(e) / n;
        if ((g.gx >= 0) != (e >= 0))
            dr = -dr;
    }
    double S[3][3];  // [along p + 1][across q + 1]
    for (int p = -1; p <= 1; ++p)
        for (int q = -1; q <= 1; ++q)
            S[p + 1][q + 1] = WindowSample(w, 2 + row.fraction + p * dr + q * dc, 2 + column.fraction + p * dc - q * dr);
    const double c1 = std::min(1.0, std::fabs(2 * S[1][1] - S[0][1] - S[2][1]) / (384 * unit));
    const double c2 = std::min(1.0, strength / (144 * unit) + c1);
    const double w0 = sharpness / 3.0 + 1 + c2 + c1, v0 = c1 + 1.0 / 3;
    const double across[3] = {(1 - w0) / 2, w0, (1 - w0) / 2}, along[3] = {(1 - v0) / 2, v0, (1 - v0) / 2};
    double q = 0;
    for (int p = 0; p < 3; ++p)
        for (int k = 0; k < 3; ++k)
            q += across[k] * along[p] * S[p][k];
    return {q, c2};
}

template <typename T>
class Refiner {
public:
    Refiner(const RefinePicture& source, const RefinePicture& destination, bool skinGuard, float sharpness)
        : m_src(source), m_dst(destination), m_skin(skinGuard), m_sharpness(sharpness),
          m_columns(AxisSamples<T>(source.width, destination.width)),
          m_rows(AxisSamples<T>(source.height, destination.height))
    {
        const double unit = RefineTraits<T>::kUnit;
        const double soften = sharpness < 0.5f ? 0.5 - sharpness : 0.0;
        m_lanczosExtra = 64 * unit + soften * 2 * 64 * unit;
        m_edge = std::max(24 * unit, 48 * unit - soften * 48 * unit);
    }

    void Row(std::int32_t i)
    {
        constexpr int C = RefineTraits<T>::kChannels;
        auto* out = reinterpret_cast<T*>(m_dst.row0 + i * m_dst.stride);
        for (std::int32_t j = 0; j < m_dst.width; ++j) {
            T* pixel = out + std::int64_t(j) * C;
            const double u = ActivityThreshold(pixel);
            for (int ch = 0; ch < 3; ++ch)
                pixel[ch] = RefineTraits<T>::Store(Channel(m_rows[i], m_columns[j], ch, pixel[ch], u));
            if (C == 4)
                pixel[3] = 0;
        }
    }

private:
    double ActivityThreshold(const T* pixel) const
    {
        using Traits = RefineTraits<T>;
        const double divisor = m_skin ? SkinDivisor(Traits::HighByte(pixel[Traits::kBlue]),
                                                    Traits::HighByte(pixel[Traits::kGreen]),
                                                    Traits::HighByte(pixel[Traits::kRed]))
                                      : 3.0;
        return 24 * Traits::kUnit / divisor;
    }

    double SourceAt(std::int32_t row, std::int32_t column, int channel) const
    {
        const auto* in = reinterpret_cast<const T*>(m_src.row0 + row * m_src.stride);
        return in[std::int64_t(column) * RefineTraits<T>::kChannels + channel];
    }

    double Lanczos(const Axis& row, const Axis& column, int channel) const
    {
        double sum = 0;
        for (int a = 0; a < 6; ++a)
            for (int b = 0; b < 6; ++b)
                sum += row.lanczos[a] * column.lanczos[b] * SourceAt(row.tap[a], column.tap[b], channel);
        return sum * RefineTraits<T>::kProductScale;
    }

    double Channel(const Axis& row, const Axis& column, int channel, double cubicValue, double u) const
    {
        Window w;
        for (int a = 0; a < 5; ++a)
            for (int b = 0; b < 5; ++b)
                w[a][b] = SourceAt(row.tap[a], column.tap[b], channel);
        double high = w[1][1], low = w[1][1];
        for (int a = 1; a <= 3; ++a)
            for (int b = 1; b <= 3; ++b)
                high = std::max(high, w[a][b]), low = std::min(low, w[a][b]);
        if (high - low <= u)
            return cubicValue;
        const Gradients g = WindowGradients(w, row, column, RefineTraits<T>::kProductScale);
        const double activity = PythagSum(float(g.ax), float(g.ay));
        if (activity <= u)
            return cubicValue;

        int extremes = 0;
        for (const auto& line : w)
            for (double v : line)
                extremes += v == high || v == low;
        const double lanczosThreshold = ((extremes - 2) * 1.2) * ((extremes - 2) * 1.2) + m_lanczosExtra;
        const double lanczos = Lanczos(row, column, channel);
        double v = lanczos;
        if (activity < lanczosThreshold) {
            const double t = (activity - u) / (lanczosThreshold - u);
            v = (1 - t) * cubicValue + t * lanczos;
        }
        const double strength = PythagSum(float(g.gx), float(g.gy));
        const bool edge = activity > m_edge && strength > m_edge;
        if (edge) {
            const EdgeSample q = EdgeValue(w, row, column, g, strength, m_sharpness, RefineTraits<T>::kUnit);
            const double ratio = strength / activity;
            const double m = std::min(1.0, q.strength * ratio * ratio * ratio * ratio);
            v = (1 - m) * v + m * q.value;
        }
        return LimitOvershoot(v, high, g, activity > m_edge);
    }

    static double LimitOvershoot(double v, double high, const Gradients& g, bool useSigned)
    {
        if (v <= high)
            return v;
        const double hx = useSigned ? g.gx : g.ax, hy = useSigned ? g.gy : g.ay;
        const double f = std::min<double>(1.0, PythagSum(float(hx / (g.ax + 1)), float(hy / (g.ay + 1))));
        return (1 - f) * v + f * high;
    }

    RefinePicture m_src;
    RefinePicture m_dst;
    bool m_skin;
    float m_sharpness;
    std::vector<Axis> m_columns;
    std::vector<Axis> m_rows;
    double m_lanczosExtra;
    double m_edge;
};

template <typename T>
RefineResult Refine(const RefinePicture& source, const RefinePicture& destination, std::int32_t firstRow,
                    std::int32_t rowCount, bool skinGuard, float sharpness, ConvertCallback progress, void* context)
{
    if (std::min({source.width, source.height, destination.width, destination.height}) < 8)
        return RefineRefused;
    cubic::Tables();
    Refiner<T> refiner(source, destination, skinGuard, sharpness);
    const std::int32_t top = std::min(firstRow, destination.height - 1);
    const std::int32_t bottom = std::max(firstRow - rowCount + 1, 0);
    const std::int32_t total = 5 * destination.height;
    for (std::int32_t i = top; i >= bottom; --i) {
        refiner.Row(i);
        if (progress && progress(context, total - 4 * i, total) == 0)
            return RefineStopped;
    }
    return RefineDone;
}

} // namespace

RefineResult RefineEnlargement8(const RefinePicture& source, const RefinePicture& destination, std::int32_t firstRow,
                                std::int32_t rowCount, bool skinGuard, float sharpness, ConvertCallback progress,
                                void* context)
{
    return Refine<std::uint8_t>(source, destination, firstRow, rowCount, skinGuard, sharpness, progress, context);
}

RefineResult RefineEnlargement16(const RefinePicture& source, const RefinePicture& destination,
                                 std::int32_t firstRow, std::int32_t rowCount, bool skinGuard, float sharpness,
                                 ConvertCallback progress, void* context)
{
    return Refine<std::uint16_t>(source, destination, firstRow, rowCount, skinGuard, sharpness, progress, context);
}
