#include "imaging/levels/Levels.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/levels/ExposureCurve.h"
#include "imaging/parallel/RowProgress.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using Table = std::vector<int>;

int ClampEntry(double t, int c)
{
    if (!(t == t)) // NaN from a curve evaluated outside its domain
        return 0;
    return static_cast<int>(std::clamp(std::trunc(t + 0.5), 0.0, double(c)));
}

bool SameGeometry(const CDIB& a, const CDIB& b)
{
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() && a.GetBitCount() == b.GetBitCount();
}

// The tone curve of the exposure and brightness command, one entry per level.
class ToneCurve {
public:
    ToneCurve(const ExposureBrightnessSettings& s, int c) : m_s(s), m_c(c)
    {
        m_e = s.FillLight > 0 ? 20.0 * s.FillLight * s.FillLight + 1.0 : s.FillLight == 0 ? 1.0 : 0.01;
        m_lambda = std::log(m_e);
        m_k = std::exp2(s.Exposure);
    }

    int Entry(int i, double v) const
    {
        const double c = m_c;
        double o = v / c;
        if (m_s.FillLight < 0)
            o += (std::log(1.0 + (m_e - 1.0) * o) / m_lambda - o) * (-0.3 * m_s.FillLight);
        double t = (o * c - m_s.BlackPoint) * c / (m_s.WhitePoint - m_s.BlackPoint);
        const double curve = (std::sin((i - c / 2.0) * std::numbers::pi / c) + 1.0) * c / 2.0;
        t += (curve - t) * (m_s.Contrast * 0.02) + m_s.Brightness * c * 0.01;
        // Levels below black end at 0 whatever follows; clamping first keeps
        // the powers below away from negative bases.
        t = std::max(t, 0.0);
        if (m_k != 1.0)
            t = c * ExposureCurve(t / c, m_k);
        if (m_s.Gamma != 1.0)
            t = c * std::pow(t / c, 1.0 / m_s.Gamma);
        if (m_s.FillLight > 0)
            t = c * std::log(1.0 + t / c * (m_e - 1.0)) / m_lambda;
        return ClampEntry(t, m_c);
    }

private:
    const ExposureBrightnessSettings& m_s;
    int m_c;
    double m_e, m_lambda, m_k;
};

// Saturation compensation of fill light with integer luminance weights.
struct Saturation {
    explicit Saturation(double fillLight)
    {
        h = fillLight >= 0 ? 1.0 + 0.4 * fillLight : 1.0 - 0.2 * fillLight;
        const double l = 1.0 - h;
        wr = static_cast<int>(l * 79), wg = static_cast<int>(l * 156), wb = static_cast<int>(l * 21);
    }
    bool Active() const { return h != 1.0; }
    // Channels red, green, blue in place.
    void Apply8(int rgb[3]) const
    {
        const int lum = (wb * rgb[2] + wg * rgb[1] + wr * rgb[0] + 127) >> 8;
        for (int i = 0; i < 3; ++i)
            rgb[i] = ClampEntry(rgb[i] * h + lum, 255);
    }
    void Apply16(int rgb[3]) const
    {
        const std::int64_t lum = ((std::int64_t(wr) * 256) * rgb[0] + (std::int64_t(wg) * 256) * rgb[1] +
                                  (std::int64_t(wb) * 256) * rgb[2] + 0x7FFF) >> 16;
        for (int i = 0; i < 3; ++i)
            rgb[i] = ClampEntry(rgb[i] * h + double(lum), 65535);
    }
    double h;
    int wr, wg, wb;
};

// Pure red where a channel was pushed to white, else pure green where one was
// pushed to black.
void MarkClipping(const int in[3], int out[3], int c)
{
    bool white = false, black = false;
    for (int i = 0; i < 3; ++i) {
        white = white || (out[i] == c && in[i] != c);
        black = black || (out[i] == 0 && in[i] != 0);
    }
    if (white)
        out[0] = c, out[1] = 0, out[2] = 0;
    else if (black)
        out[0] = 0, out[1] = c, out[2] = 0;
}

// Runs pixelRow(sourceRow, targetRow) over every row with percentage progress.
template <typename RowFn>
int EachRow(const CDIB& source, CDIB& target, ConvertCallback progress, void* context, RowFn pixelRow)
{
    const std::int32_t height = source.GetHeight();
    RowProgress report(progress, context, height);
    for (std::int32_t y = 0; y < height; ++y) {
        const BYTE* in = source.GetRow(y);
        BYTE* out = target.GetRow(y);
        if (in && out)
            pixelRow(in, out);
        if (!report.RowDone(y + 1))
            return 0;
    }
    return 1;
}

// Colour pixels through per-channel tables (red, green, blue), then `finish`
// on the looked-up channels (red, green, blue order).
template <typename Finish>
int MapColourPixels(const CDIB& source, CDIB& target, const Table* tables[3], ConvertCallback progress,
                    void* context, Finish finish)
{
    const std::int32_t width = source.GetWidth();
    const int bits = source.GetBitCount();
    if (bits == 64)
        return EachRow(source, target, progress, context, [&](const BYTE* inRow, BYTE* outRow) {
            const auto* in = reinterpret_cast<const std::uint16_t*>(inRow);
            auto* out = reinterpret_cast<std::uint16_t*>(outRow);
            for (std::int32_t x = 0; x < width; ++x, in += 4, out += 4) {
                const int rgbIn[3] = {in[0], in[1], in[2]};
                int rgb[3] = {(*tables[0])[in[0]], (*tables[1])[in[1]], (*tables[2])[in[2]]};
                finish(rgbIn, rgb);
                out[0] = std::uint16_t(rgb[0]), out[1] = std::uint16_t(rgb[1]), out[2] = std::uint16_t(rgb[2]);
                out[3] = in[3];
            }
        });
    const int step = bits / 8;
    return EachRow(source, target, progress, context, [&](const BYTE* in, BYTE* out) {
        for (std::int32_t x = 0; x < width; ++x, in += step, out += step) {
            const int rgbIn[3] = {in[2], in[1], in[0]};
            int rgb[3] = {(*tables[0])[in[2]], (*tables[1])[in[1]], (*tables[2])[in[0]]};
            finish(rgbIn, rgb);
            out[2] = BYTE(rgb[0]), out[1] = BYTE(rgb[1]), out[0] = BYTE(rgb[2]);
            if (step == 4)
                out[3] = in[3];
        }
    });
}

int MapSingleSamples(const CDIB& source, CDIB& target, const Table& table, ConvertCallback progress, void* context)
{
    const std::int32_t width = source.GetWidth();
    if (source.GetBitCount() == 16)
        return EachRow(source, target, progress, context, [&](const BYTE* inRow, BYTE* outRow) {
            const auto* in = reinterpret_cast<const std::uint16_t*>(inRow);
            auto* out = reinterpret_cast<std::uint16_t*>(outRow);
            for (std::int32_t x = 0; x < width; ++x)
                out[x] = std::uint16_t(table[in[x]]);
        });
    const int last = static_cast<int>(table.size()) - 1;
    return EachRow(source, target, progress, context, [&](const BYTE* in, BYTE* out) {
        for (std::int32_t x = 0; x < width; ++x)
            out[x] = BYTE(table[std::min<int>(in[x], last)]);
    });
}

void SetGreyRamp(CDIB& target)
{
    RGBQUAD* colours = target.GetColorTable();
    const int n = static_cast<int>(std::min<std::uint32_t>(target.GetColorCount(), 256));
    for (int i = 0; colours && i < n; ++i)
        colours[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
}

} // namespace

int ApplyExposureBrightness(const CDIBPtr& source, const CDIBPtr& target, const ExposureBrightnessSettings& s,
                            ConvertCallback progress, void* context, bool showClipping)
{
    if (!source.IsValid() || !target.IsValid() || !SameGeometry(*source, *target) ||
        s.BlackPoint >= s.WhitePoint || !(s.Gamma > 0))
        return 0;
    const CDIB& in = *source;
    const int bits = in.GetBitCount();
    const bool grey16 = in.GetPixelFormat() == PF_GREY16;
    if (bits != 8 && !grey16 && bits != 24 && bits != 32 && bits != 64)
        return 0;
    const int c = (grey16 || bits == 64) ? 65535 : 255;
    const int size = bits == 8 ? static_cast<int>(std::max<std::uint32_t>(in.GetColorCount(), 1)) : c + 1;
    const RGBQUAD* palette = bits == 8 ? in.GetColorTable() : nullptr;
    const ToneCurve curve(s, c);
    Table table(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i)
        table[i] = curve.Entry(i, palette ? palette[i].rgbGreen : i);

    if (bits == 8 || grey16) {
        if (bits == 8)
            SetGreyRamp(*target);
        return MapSingleSamples(in, *target, table, progress, context);
    }
    const Saturation saturation(s.FillLight);
    const Table* tables[3] = {&table, &table, &table};
    return MapColourPixels(in, *target, tables, progress, context, [&](const int rgbIn[3], int rgb[3]) {
        if (saturation.Active())
            c == 255 ? saturation.Apply8(rgb) : saturation.Apply16(rgb);
        if (showClipping)
            MarkClipping(rgbIn, rgb, c);
    });
}

int ApplyChannelLevels(const CDIBPtr& source, const CDIBPtr& target, const ChannelLevels& red,
                       const ChannelLevels& green, const ChannelLevels& blue, ConvertCallback progress,
                       void* context, bool showClipping)
{
    if (!source.IsValid() || !target.IsValid() || !SameGeometry(*source, *target))
        return 0;
    const int bits = source->GetBitCount();
    if (bits != 24 && bits != 32 && bits != 64)
        return 0;
    const ChannelLevels* levels[3] = {&red, &green, &blue};
    for (const ChannelLevels* l : levels)
        if (l->Black >= l->White || !(l->Gamma > 0))
            return 0;
    const int c = bits == 64 ? 65535 : 255;
    Table tables[3];
    for (int ch = 0; ch < 3; ++ch) {
        const ChannelLevels& l = *levels[ch];
        tables[ch].resize(static_cast<std::size_t>(c) + 1);
        for (int i = 0; i <= c; ++i) {
            const double base = std::max(0.0, double(i - l.Black) * c / (l.White - l.Black) / c);
            tables[ch][i] = ClampEntry(c * std::pow(base, 1.0 / l.Gamma), c);
        }
    }
    const Table* pointers[3] = {&tables[0], &tables[1], &tables[2]};
    return MapColourPixels(*source, *target, pointers, progress, context, [&](const int rgbIn[3], int rgb[3]) {
        if (!showClipping)
            return;
        bool above = false, below = false;
        for (int ch = 0; ch < 3; ++ch) {
            above = above || rgbIn[ch] > levels[ch]->White;
            below = below || rgbIn[ch] < levels[ch]->Black;
        }
        if (above)
            rgb[0] = c, rgb[1] = 0, rgb[2] = 0;
        else if (below)
            rgb[0] = 0, rgb[1] = c, rgb[2] = 0;
    });
}
