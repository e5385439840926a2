#include "core/gdi/ColorConversion.h"

#include <algorithm>

namespace {

BYTE ToByte(float fraction)
{
    return static_cast<BYTE>(std::clamp(fraction * 255.0f + 0.5f, 0.0f, 255.0f));
}

// The hue of a colour that is not grey; the channel tests run in the order
// red, green, blue so that a shared maximum picks the first of them.
float HueOf(int r, int g, int b, int max, int min)
{
    const float d = 6.0f * static_cast<float>(max - min);
    if (r == max)
        return g == min ? 5.0f / 6 + (max - b) / d : 1.0f / 6 - (max - g) / d;
    if (g == max)
        return b == min ? 1.0f / 6 + (max - r) / d : 0.5f - (max - b) / d;
    return r == min ? 0.5f + (max - g) / d : 5.0f / 6 - (max - r) / d;
}

BYTE BlendChannel(BYTE a, BYTE b, double weight)
{
    return static_cast<BYTE>(static_cast<int>(b * (1.0 - weight) + a * weight));
}

BYTE LightenChannel(BYTE c, double factor)
{
    return static_cast<BYTE>(std::min(255.0, c + (255 - c) * factor + 0.5));
}

} // namespace

void RgbToHsl(BYTE red, BYTE green, BYTE blue, float& hue, float& saturation, float& lightness)
{
    const int max = std::max({red, green, blue});
    const int min = std::min({red, green, blue});
    lightness = static_cast<float>(max + min) / 510.0f;
    if (max == min) {
        hue = -1.0f;
        saturation = 0.0f;
        return;
    }
    saturation = lightness <= 0.5f ? static_cast<float>(max - min) / static_cast<float>(max + min)
                                   : static_cast<float>(max - min) / static_cast<float>(510 - max - min);
    hue = HueOf(red, green, blue, max, min);
}

void HslToRgb(float hue, float saturation, float lightness, BYTE& red, BYTE& green, BYTE& blue)
{
    if (saturation == 0.0f || hue == -1.0f) {
        red = green = blue = ToByte(lightness);
        return;
    }
    const float m2 = lightness <= 0.5f ? lightness * (1.0f + saturation) : lightness + saturation - lightness * saturation;
    const float m1 = 2.0f * lightness - m2;
    const int sector = static_cast<int>(6.0f * hue);
    const float f = 6.0f * hue - static_cast<float>(sector);
    const float rising = m1 + f * (m2 - m1);
    const float falling = m2 - f * (m2 - m1);
    float r, g, b;
    switch (sector) {
    case 1: r = falling; g = m2; b = m1; break;
    case 2: r = m1; g = m2; b = rising; break;
    case 3: r = m1; g = falling; b = m2; break;
    case 4: r = rising; g = m1; b = m2; break;
    case 5: r = m2; g = m1; b = falling; break;
    default: r = m2; g = rising; b = m1; break;
    }
    red = ToByte(r);
    green = ToByte(g);
    blue = ToByte(b);
}

COLORREF BlendColors(COLORREF a, COLORREF b, double weight)
{
    return RGB(BlendChannel(GetRValue(a), GetRValue(b), weight), BlendChannel(GetGValue(a), GetGValue(b), weight),
               BlendChannel(GetBValue(a), GetBValue(b), weight));
}

COLORREF LightenColor(COLORREF colour, double factor)
{
    if (!(factor > 0.0 && factor <= 1.0))
        return colour;
    return RGB(LightenChannel(GetRValue(colour), factor), LightenChannel(GetGValue(colour), factor),
               LightenChannel(GetBValue(colour), factor));
}

COLORREF OffsetColor(COLORREF colour, int amount)
{
    const auto shift = [amount](int channel) { return static_cast<BYTE>(std::clamp(channel + amount, 0, 255)); };
    return RGB(shift(GetRValue(colour)), shift(GetGValue(colour)), shift(GetBValue(colour)));
}
