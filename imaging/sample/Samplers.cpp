#include "imaging/sample/Samplers.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

using Word = std::uint16_t;

// trunc(v) kept inside 0..n-1 (NaN counts as 0).
std::int32_t ClampIndex(double v, std::int32_t n)
{
    if (!(v > 0))
        return 0;
    return v >= n - 1 ? n - 1 : static_cast<std::int32_t>(v);
}

// v - i kept inside 0..1 (NaN counts as 0).
double Fraction(double v, std::int32_t i)
{
    const double f = v - i;
    return f > 0 ? std::min(f, 1.0) : 0.0;
}

const BYTE* PixelAt(const SampleSource& s, std::int32_t x, std::int32_t y, int bytes)
{
    return s.base + y * s.stride + std::int64_t(x) * bytes;
}

struct BilinearTaps {
    std::int32_t i, j, i1, j1;
    double fx, fy;
};

BilinearTaps TapsAt(double x, double y, std::int32_t width, std::int32_t height)
{
    BilinearTaps t;
    t.i = ClampIndex(x, width), t.j = ClampIndex(y, height);
    t.fx = Fraction(x, t.i), t.fy = Fraction(y, t.j);
    t.i1 = t.i + 1 < width ? t.i + 1 : t.i;
    t.j1 = t.j + 1 < height ? t.j + 1 : t.j;
    return t;
}

double Mix(double p00, double p10, double p01, double p11, double fx, double fy)
{
    return (p01 * (1 - fx) + p11 * fx) * fy + (p00 * (1 - fx) + p10 * fx) * (1 - fy);
}

// p(column, row) reads one channel of a pixel inside the source.
template <typename Fetch>
double BilinearAt(Fetch p, std::int32_t width, std::int32_t height, double x, double y)
{
    const BilinearTaps t = TapsAt(x, y, width, height);
    return Mix(p(t.i, t.j), p(t.i1, t.j), p(t.i, t.j1), p(t.i1, t.j1), t.fx, t.fy);
}

int BilinearChannel24(const SampleSource& s, double x, double y, int c)
{
    return static_cast<int>(BilinearAt([&](std::int32_t i, std::int32_t j) { return PixelAt(s, i, j, 3)[c]; },
                                       s.width, s.height, x, y));
}

template <typename Sample>
Sample BilinearRowsChannel(const BYTE* const* rows, std::int32_t width, std::int32_t height, double x, double y,
                           int samplesPerPixel, int c)
{
    auto p = [&](std::int32_t i, std::int32_t j) {
        return reinterpret_cast<const Sample*>(rows[j])[std::int64_t(i) * samplesPerPixel + c];
    };
    return static_cast<Sample>(std::nearbyint(BilinearAt(p, width, height, x, y)));
}

template <typename Sample>
void BilinearTwoRows(const Sample* row0, const Sample* row1, std::int32_t width, double x, double y,
                     std::int32_t row, Sample out[4])
{
    const std::int32_t i = ClampIndex(x, width), i1 = i + 1 < width ? i + 1 : i;
    const double fx = Fraction(x, i), fy = Fraction(y, row);
    for (int c = 0; c < 4; ++c)
        out[c] = static_cast<Sample>(Mix(row0[4 * i + c], row0[4 * i1 + c], row1[4 * i + c], row1[4 * i1 + c], fx, fy));
}

template <int N>
void Quarter(const SampleSource& s, double x, double y, BYTE* out)
{
    const BilinearTaps t = TapsAt(x, y, s.width, s.height);
    const int qx = std::min(3, static_cast<int>(t.fx * 4)), qy = std::min(3, static_cast<int>(t.fy * 4));
    for (int c = 0; c < N; ++c) {
        const int p00 = PixelAt(s, t.i, t.j, N)[c], p10 = PixelAt(s, t.i1, t.j, N)[c];
        const int p01 = PixelAt(s, t.i, t.j1, N)[c], p11 = PixelAt(s, t.i1, t.j1, N)[c];
        out[c] = BYTE(((4 - qx) * (4 - qy) * p00 + qx * (4 - qy) * p10 + (4 - qx) * qy * p01 + qx * qy * p11) >> 4);
    }
}

std::int64_t TruncToIndex(double v)
{
    if (!(v > double(INT_MIN) && v < double(INT_MAX)))
        return INT_MIN;
    return static_cast<std::int64_t>(v);
}

// The bicubic sample of N channels. fetch(column, row, float px[N]) reads a
// tap inside the source; background, when given, holds N channel values.
template <int N, typename Fetch, typename Alpha>
bool Bicubic(Fetch fetch, Alpha transparent, std::int32_t width, std::int32_t height, double x, double y,
             std::int64_t j0, const float* background, float maxValue, float out[N])
{
    const std::int64_t i0 = TruncToIndex(x);
    float wx[4];
    std::int64_t columns[4];
    bool columnOutside[4];
    for (int t = 0; t < 4; ++t) {
        const std::int64_t i = i0 - 1 + t;
        columnOutside[t] = i < 0 || i >= width;
        const std::int64_t e = (columnOutside[t] && !background) ? i0 : i;
        wx[t] = BicubicWeight(static_cast<float>(std::fabs(x - double(e))));
        columns[t] = columnOutside[t] ? std::clamp<std::int64_t>(i0, 0, width - 1) : i;
    }
    float sum[N] = {}, px[N];
    const bool interior = j0 > 0 && i0 > 0 && j0 < height - 4 && i0 < width - 4;
    if (interior) {
        for (int u = 0; u < 4; ++u) {
            const std::int64_t r = j0 - 1 + u;
            const float wy = BicubicWeight(static_cast<float>(std::fabs(y - double(r))));
            for (int t = 0; t < 4; ++t) {
                if (transparent(columns[t], r))
                    return false;
                fetch(columns[t], r, px);
                for (int c = 0; c < N; ++c)
                    sum[c] += px[c] * wx[t] * wy;
            }
        }
    } else {
        float total = 0;
        for (int u = 0; u < 4; ++u) {
            std::int64_t r = j0 - 1 + u;
            const bool rowOutside = r < 0 || r >= height;
            if (rowOutside && !background)
                r = std::clamp<std::int64_t>(r, 0, height - 1);
            const float wy = BicubicWeight(static_cast<float>(std::fabs(y - double(r))));
            for (int t = 0; t < 4; ++t) {
                const float w = wx[t] * wy;
                const bool useBackground = background && (rowOutside || columnOutside[t]);
                if (useBackground)
                    std::copy_n(background, N, px);
                else
                    fetch(columns[t], r, px);
                for (int c = 0; c < N; ++c)
                    sum[c] += px[c] * w;
                total += w;
            }
        }
        for (int c = 0; c < N; ++c)
            sum[c] = total != 0 ? sum[c] / total : 0;
    }
    // A position that is not a number gives weights that are not either.
    for (int c = 0; c < N; ++c)
        out[c] = std::isnan(sum[c]) ? 0.0f : std::clamp(std::nearbyint(sum[c]), 0.0f, maxValue);
    return true;
}

template <int N>
auto SourceFetch(const SampleSource& s)
{
    return [&s](std::int64_t col, std::int64_t row, float* px) {
        const BYTE* p = PixelAt(s, static_cast<std::int32_t>(col), static_cast<std::int32_t>(row), N);
        for (int c = 0; c < N; ++c)
            px[c] = p[c];
    };
}

const auto kNeverTransparent = [](std::int64_t, std::int64_t) { return false; };

// The four given rows as a fetch; rows beyond them use the nearest one.
template <typename Sample>
auto RowsFetch(const BYTE* const rows[4], std::int64_t j0)
{
    return [rows, j0](std::int64_t col, std::int64_t row, float* px) {
        const auto* p = reinterpret_cast<const Sample*>(rows[std::clamp<std::int64_t>(row - (j0 - 1), 0, 3)]) + 4 * col;
        for (int c = 0; c < 4; ++c)
            px[c] = p[c];
    };
}

template <typename Sample>
auto RowsTransparent(const BYTE* const rows[4], std::int64_t j0, bool refuse)
{
    return [rows, j0, refuse](std::int64_t col, std::int64_t row) {
        const auto* p = reinterpret_cast<const Sample*>(rows[std::clamp<std::int64_t>(row - (j0 - 1), 0, 3)]) + 4 * col;
        return refuse && p[3] == 0;
    };
}

// Reads the listed channels of the pixel that locate(column, row) points at.
template <int N, typename Sample, typename Locate>
auto ChannelFetch(Locate locate, std::array<int, N> channels)
{
    return [locate, channels](std::int64_t col, std::int64_t row, float* px) {
        const auto* p = reinterpret_cast<const Sample*>(locate(col, row));
        for (int k = 0; k < N; ++k)
            px[k] = p[channels[k]];
    };
}

// The listed channels sampled together at one position into their places in out.
template <int N, typename Sample, typename Locate>
void BicubicChannelsAt(Locate locate, std::int32_t width, std::int32_t height, double x, double y,
                       std::array<int, N> channels, const float* background, float maxValue, Sample* out)
{
    float v[N];
    Bicubic<N>(ChannelFetch<N, Sample>(locate, channels), kNeverTransparent, width, height, x, y, TruncToIndex(y),
               background, maxValue, v);
    for (int k = 0; k < N; ++k)
        out[channels[k]] = static_cast<Sample>(v[k]);
}

auto RowArrayLocate(const BYTE* const* rows, int bytesPerPixel)
{
    return [rows, bytesPerPixel](std::int64_t col, std::int64_t row) { return rows[row] + col * bytesPerPixel; };
}

// Background channels of a 0x00BBGGRR colour, scaled to the sample range.
struct SplitBackground {
    float red, green, blue;
    SplitBackground(std::uint64_t colour, float scale)
        : red(float(colour & 0xFF) * scale), green(float((colour >> 8) & 0xFF) * scale),
          blue(float((colour >> 16) & 0xFF) * scale)
    {
    }
};

template <typename Locate>
void Bicubic24Split(Locate locate, std::int32_t width, std::int32_t height, const SplitPositions& at,
                    const Background& background, BYTE out[3])
{
    const SplitBackground bg(background.colour, 1.0f);
    const bool on = background.enabled;
    BicubicChannelsAt<1, BYTE>(locate, width, height, at.blueX, at.blueY, {0}, on ? &bg.blue : nullptr, 255.0f, out);
    BicubicChannelsAt<1, BYTE>(locate, width, height, at.greenX, at.greenY, {1}, on ? &bg.green : nullptr, 255.0f, out);
    BicubicChannelsAt<1, BYTE>(locate, width, height, at.redX, at.redY, {2}, on ? &bg.red : nullptr, 255.0f, out);
}

float CubicInterpolate(float pm1, float p0, float p1, float p2, float t)
{
    const float e = pm1 - p0, f = (p2 - p0) / 6, g = (p1 - p0) / 2;
    const float v = p0 + (p1 - p0 - e / 3 - f) * t + (e / 2 + g) * t * t + (f - (e / 6 + g)) * t * t * t;
    return std::clamp(std::trunc(v), 0.0f, 255.0f);
}

} // namespace

float BicubicWeight(float t)
{
    t = std::fabs(t);
    if (t < 1)
        return 1 - 2 * t * t + t * t * t;
    if (t < 2)
        return 4 - 8 * t + 5 * t * t - t * t * t;
    return 0;
}

void SampleBilinear24(const SampleSource& s, double x, double y, BYTE out[3])
{
    for (int c = 0; c < 3; ++c)
        out[c] = BYTE(BilinearChannel24(s, x, y, c));
}

void SampleBilinear24Split(const SampleSource& s, double redX, double redY, double blueX, double blueY, BYTE green,
                           BYTE out[3])
{
    out[0] = BYTE(BilinearChannel24(s, blueX, blueY, 0));
    out[1] = green;
    out[2] = BYTE(BilinearChannel24(s, redX, redY, 2));
}

void SampleBilinear32TwoRows(const BYTE* row0, const BYTE* row1, std::int32_t width, double x, double y,
                             std::int32_t row, BYTE out[4])
{
    BilinearTwoRows(row0, row1, width, x, y, row, out);
}

void SampleBilinear64TwoRows(const BYTE* row0, const BYTE* row1, std::int32_t width, double x, double y,
                             std::int32_t row, std::uint16_t out[4])
{
    BilinearTwoRows(reinterpret_cast<const Word*>(row0), reinterpret_cast<const Word*>(row1), width, x, y, row, out);
}

void SampleQuarterBilinear24(const SampleSource& s, double x, double y, BYTE out[3])
{
    Quarter<3>(s, x, y, out);
}

BYTE SampleQuarterBilinear8(const SampleSource& s, double x, double y)
{
    BYTE out;
    Quarter<1>(s, x, y, &out);
    return out;
}

void SampleBicubic24(const SampleSource& s, double x, double y, const Background& background, BYTE out[3])
{
    const float bg[3] = {float((background.colour >> 16) & 0xFF), float((background.colour >> 8) & 0xFF),
                         float(background.colour & 0xFF)};
    float v[3];
    Bicubic<3>(SourceFetch<3>(s), kNeverTransparent, s.width, s.height, x, y, TruncToIndex(y),
               background.enabled ? bg : nullptr, 255.0f, v);
    for (int c = 0; c < 3; ++c)
        out[c] = BYTE(v[c]);
}

BYTE SampleBicubic8(const SampleSource& s, double x, double y, const Background& background)
{
    const float bg = float(background.colour & 0xFF);
    float v;
    Bicubic<1>(SourceFetch<1>(s), kNeverTransparent, s.width, s.height, x, y, TruncToIndex(y),
               background.enabled ? &bg : nullptr, 255.0f, &v);
    return BYTE(v);
}

int SampleBicubic32Rows(const BYTE* const rows[4], std::int32_t width, std::int32_t height, double x, double y,
                        std::int32_t row, const Background& background, bool refuseTransparent, BYTE out[4])
{
    float bg[4];
    for (int c = 0; c < 4; ++c)
        bg[c] = float((background.colour >> (8 * c)) & 0xFF);
    float v[4];
    if (!Bicubic<4>(RowsFetch<BYTE>(rows, row), RowsTransparent<BYTE>(rows, row, refuseTransparent), width, height,
                    x, y, row, background.enabled ? bg : nullptr, 255.0f, v))
        return 0;
    for (int c = 0; c < 4; ++c)
        out[c] = BYTE(v[c]);
    return 1;
}

int SampleBicubic64Rows(const BYTE* const rows[4], std::int32_t width, std::int32_t height, double x, double y,
                        std::int32_t row, const Background& background, bool refuseTransparent,
                        std::uint16_t out[4])
{
    float bg[4];
    for (int c = 0; c < 4; ++c)
        bg[c] = float((background.colour >> (16 * c)) & 0xFFFF);
    float v[4];
    if (!Bicubic<4>(RowsFetch<Word>(rows, row), RowsTransparent<Word>(rows, row, refuseTransparent), width, height,
                    x, y, row, background.enabled ? bg : nullptr, 65535.0f, v))
        return 0;
    for (int c = 0; c < 4; ++c)
        out[c] = Word(v[c]);
    return 1;
}

void SampleBilinear24RowsSplit(const BYTE* const* rows, std::int32_t width, std::int32_t height,
                               const SplitPositions& at, BYTE out[3])
{
    out[0] = BilinearRowsChannel<BYTE>(rows, width, height, at.blueX, at.blueY, 3, 0);
    out[1] = BilinearRowsChannel<BYTE>(rows, width, height, at.greenX, at.greenY, 3, 1);
    out[2] = BilinearRowsChannel<BYTE>(rows, width, height, at.redX, at.redY, 3, 2);
}

void SampleBilinear64RowsSplit(const BYTE* const* rows, std::int32_t width, std::int32_t height,
                               const SplitPositions& at, std::uint16_t out[4])
{
    out[0] = BilinearRowsChannel<Word>(rows, width, height, at.redX, at.redY, 4, 0);
    out[1] = BilinearRowsChannel<Word>(rows, width, height, at.greenX, at.greenY, 4, 1);
    out[2] = BilinearRowsChannel<Word>(rows, width, height, at.blueX, at.blueY, 4, 2);
    out[3] = BilinearRowsChannel<Word>(rows, width, height, at.greenX, at.greenY, 4, 3);
}

void SampleBicubic24Split(const SampleSource& s, const SplitPositions& at, const Background& background, BYTE out[3])
{
    auto locate = [&s](std::int64_t col, std::int64_t row) {
        return PixelAt(s, static_cast<std::int32_t>(col), static_cast<std::int32_t>(row), 3);
    };
    Bicubic24Split(locate, s.width, s.height, at, background, out);
}

void SampleBicubic24RowsSplit(const BYTE* const* rows, std::int32_t width, std::int32_t height,
                              const SplitPositions& at, const Background& background, BYTE out[3])
{
    Bicubic24Split(RowArrayLocate(rows, 3), width, height, at, background, out);
}

void SampleBicubic64RowsSplit(const BYTE* const* rows, std::int32_t width, std::int32_t height,
                              const SplitPositions& at, const Background& background, std::uint16_t out[4])
{
    // 257 widens 0xFF to 0xFFFF; the colour has no alpha, so a background
    // tap counts as opaque.
    const SplitBackground bg(background.colour, 257.0f);
    const float greenAlpha[2] = {bg.green, 65535.0f};
    const bool on = background.enabled;
    const auto locate = RowArrayLocate(rows, 8);
    BicubicChannelsAt<1, Word>(locate, width, height, at.redX, at.redY, {0}, on ? &bg.red : nullptr, 65535.0f, out);
    BicubicChannelsAt<2, Word>(locate, width, height, at.greenX, at.greenY, {1, 3}, on ? greenAlpha : nullptr,
                               65535.0f, out);
    BicubicChannelsAt<1, Word>(locate, width, height, at.blueX, at.blueY, {2}, on ? &bg.blue : nullptr, 65535.0f, out);
}

void SampleCubic24(const SampleSource& s, double x, double y, BYTE out[3])
{
    const std::int32_t i = ClampIndex(x, s.width), j = ClampIndex(y, s.height);
    const float fx = static_cast<float>(Fraction(x, i)), fy = static_cast<float>(Fraction(y, j));
    auto column = [&](int d) { const std::int32_t c = i + d; return (c < 0 || c >= s.width) ? i : c; };
    auto row = [&](int d) { const std::int32_t r = j + d; return (r < 0 || r >= s.height) ? j : r; };
    for (int c = 0; c < 3; ++c) {
        float columns[4];
        for (int dx = -1; dx <= 2; ++dx) {
            auto p = [&](int dy) { return float(PixelAt(s, column(dx), row(dy), 3)[c]); };
            columns[dx + 1] = fy != 0 ? CubicInterpolate(p(-1), p(0), p(1), p(2), fy) : p(0);
        }
        out[c] = BYTE(fx != 0 ? CubicInterpolate(columns[0], columns[1], columns[2], columns[3], fx) : columns[1]);
    }
}
