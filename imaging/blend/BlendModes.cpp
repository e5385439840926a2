#include "imaging/blend/BlendModes.h"

#include "imaging/blend/BlendChannels.h"
#include "imaging/blend/ColorModel.h"
#include "imaging/blend/DissolveNoise.h"

#include <cstring>

namespace {

bool IsColourModelMode(int mode)
{
    return mode >= 11 && mode <= 14;
}

// Hue, saturation and lightness taken from overlay or base by the mode.
void CombineHsl(int mode, const float over[3], const float base[3], float out[3])
{
    out[0] = (mode == 11 || mode == 13) ? over[0] : base[0];
    out[1] = (mode == 12 || mode == 13) ? over[1] : base[1];
    out[2] = mode == 14 ? over[2] : base[2];
}

template <typename ToHsl, typename FromHsl>
void ColourModelResult(int mode, const int s[3], const int d[3], int r[3], ToHsl toHsl, FromHsl fromHsl)
{
    float over[3], base[3], out[3];
    toHsl(s[0], s[1], s[2], over[0], over[1], over[2]);
    toHsl(d[0], d[1], d[2], base[0], base[1], base[2]);
    CombineHsl(mode, over, base, out);
    fromHsl(out[0], out[1], out[2], r[0], r[1], r[2]);
}

int ModeChannel8(int mode, int s, int d, int m, const int* strength)
{
    using namespace blend8;
    switch (mode) {
    case 0: return s;
    case 1: return Screen(s, d);
    case 2: return Multiply(s, d);
    case 3: return Dodge(s, d, m);
    case 4: return Burn(s, d, m);
    case 5: return Overlay(s, d);
    case 6: return Difference(s, d);
    case 7: return Darken(s, d);
    case 8: return Lighten(s, d);
    case 9: return HardLight(s, d);
    case 10: return SoftLight(s, d, m);
    default: return OverlayToScreen(s, d, strength);
    }
}

struct Base16Means {
    int mean;
    double lightness;
};

int ModeChannel16(int mode, int s, int d, Base16Means m)
{
    using namespace blend16;
    switch (mode) {
    case 1: return Screen(s, d);
    case 2: return Multiply(s, d);
    case 3: return Dodge(s, d, m.mean);
    case 4: return Burn(s, d, 1.0 - m.lightness);
    case 5: return Overlay(s, d);
    case 6: return Difference(s, d);
    case 7: return Darken(s, d);
    case 8: return Lighten(s, d);
    case 9: return HardLight(s, d);
    case 10: return SoftLight(s, d, m.lightness);
    default: return s;
    }
}

bool IsKnownMode(int mode)
{
    return mode >= 0 && mode < kBlendModeCount;
}

// Blends `channels` samples whose colour sits in rgb order at the given
// indexes (8-bit pixels store blue first). Mode 15 and the colour-model
// modes work on whole pixels; the others channel by channel.
template <typename Sample, typename Traits>
void BlendPixel(Sample* base, const Sample* overlay, unsigned amount, int mode, int channels, int draw,
                Traits traits)
{
    if (!IsKnownMode(mode))
        return;
    if (mode == kBlendDissolve) {
        if (!DissolveKeepsBase(amount, traits.full, draw))
            std::memcpy(base, overlay, sizeof(Sample) * channels);
        return;
    }
    if (channels == 1) {
        const int d = base[0];
        int r;
        if (IsColourModelMode(mode)) {
            const int s3[3] = {overlay[0], overlay[0], overlay[0]}, d3[3] = {d, d, d};
            int r3[3];
            traits.ColourModel(mode, s3, d3, r3);
            r = r3[0];
        } else {
            r = traits.Channel(mode, overlay[0], d, traits.GreyMeans(d));
        }
        base[0] = static_cast<Sample>(traits.Mix(d, r, amount));
        return;
    }
    const int* order = traits.rgbIndex;
    if (IsColourModelMode(mode)) {
        const int s3[3] = {overlay[order[0]], overlay[order[1]], overlay[order[2]]};
        const int d3[3] = {base[order[0]], base[order[1]], base[order[2]]};
        int r3[3];
        traits.ColourModel(mode, s3, d3, r3);
        for (int i = 0; i < 3; ++i)
            base[order[i]] = static_cast<Sample>(traits.Mix(d3[i], r3[i], amount));
        return;
    }
    const auto means = traits.Means(base[order[0]], base[order[1]], base[order[2]]);
    for (int i = 0; i < channels; ++i)
        base[i] = static_cast<Sample>(traits.Mix(base[i], traits.Channel(mode, overlay[i], base[i], means), amount));
}

struct Traits8 {
    static constexpr unsigned full = 255;
    const int* strength;
    const int rgbIndex[3] = {2, 1, 0};
    static int Mix(int d, int r, unsigned a) { return blend8::Mix(d, r, a); }
    static int GreyMeans(int d) { return d; }
    static int Means(int r, int g, int b) { return (r + g + b) / 3; }
    int Channel(int mode, int s, int d, int m) const { return ModeChannel8(mode, s, d, m, strength); }
    static void ColourModel(int mode, const int s[3], const int d[3], int r[3])
    {
        ColourModelResult(mode, s, d, r, RgbToHsl, HslToRgb);
    }
};

struct Traits16 {
    static constexpr unsigned full = 65535;
    const int rgbIndex[3] = {0, 1, 2};
    static int Mix(int d, int r, unsigned a) { return blend16::Mix(d, r, a); }
    static Base16Means GreyMeans(int d) { return {d, d / 65535.0}; }
    static Base16Means Means(unsigned r, unsigned g, unsigned b)
    {
        return {static_cast<int>((r + g + b) / 3), (double(r) + g + b) / (3 * 65535.0)};
    }
    static int Channel(int mode, int s, int d, Base16Means m) { return ModeChannel16(mode, s, d, m); }
    static void ColourModel(int mode, const int s[3], const int d[3], int r[3])
    {
        ColourModelResult(mode, s, d, r, RgbToHsl16, HslToRgb16);
    }
};

} // namespace

void ApplyBlendMode8(BYTE* base, const BYTE* overlay, unsigned amount, int mode, int channels, const int* strength,
                     int dissolveDraw)
{
    BlendPixel(base, overlay, amount, mode, channels, dissolveDraw, Traits8{strength});
}

void ApplyBlendModeGrey8(BYTE* base, const BYTE* overlay, unsigned amount, int mode, const int* strength,
                         int dissolveDraw)
{
    BlendPixel(base, overlay, amount, mode, 1, dissolveDraw, Traits8{strength});
}

void ApplyBlendMode16(std::uint16_t* base, const std::uint16_t* overlay, unsigned amount, int mode, int channels,
                      int dissolveDraw)
{
    BlendPixel(base, overlay, amount, mode, channels, dissolveDraw, Traits16{});
}

void ApplyBlendModeGrey16(std::uint16_t* base, const std::uint16_t* overlay, unsigned amount, int mode,
                          int dissolveDraw)
{
    BlendPixel(base, overlay, amount, mode, 1, dissolveDraw, Traits16{});
}

void BlendPixel24(BYTE* base, const BYTE* overlay, unsigned amount, int mode, int dissolveDraw)
{
    ApplyBlendMode8(base, overlay, amount, mode, 3, nullptr, dissolveDraw);
}

void LerpPixel16(std::uint16_t* base, const std::uint16_t* overlay, unsigned amount)
{
    if (amount >= 65535) {
        std::memcpy(base, overlay, 8);
        return;
    }
    for (int i = 0; i < 3; ++i)
        base[i] = static_cast<std::uint16_t>(blend16::Mix(base[i], overlay[i], amount));
}
