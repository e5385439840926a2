#include "imaging/blend/ColorModel.h"

#include <algorithm>

namespace {

void ToHsl(float full, float r, float g, float b, float& hue, float& saturation, float& lightness)
{
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    lightness = (mx + mn) / (2 * full);
    if (mx == mn) {
        hue = -1.0f;
        saturation = 0.0f;
        return;
    }
    const float delta = mx - mn;
    saturation = lightness <= 0.5f ? delta / (mx + mn) : delta / (2 * full - mx - mn);
    const float hr = (mx - r) / (6 * delta), hg = (mx - g) / (6 * delta), hb = (mx - b) / (6 * delta);
    if (r == mx)
        hue = g == mn ? 5.0f / 6 + hb : 1.0f / 6 - hg;
    else if (g == mx)
        hue = b == mn ? 1.0f / 6 + hr : 0.5f - hb;
    else
        hue = r == mn ? 0.5f + hg : 5.0f / 6 - hr;
}

void FromHsl(float full, float hue, float s, float l, int& red, int& green, int& blue)
{
    auto store = [full](float v) { return static_cast<int>(v * full + 0.5f); };
    if (s == 0.0f || hue == -1.0f) {
        red = green = blue = store(l);
        return;
    }
    const float m2 = l <= 0.5f ? l * (1 + s) : l + s - l * s;
    const float m1 = 2 * l - m2, delta = m2 - m1;
    const float h6 = hue * 6;
    int k = static_cast<int>(h6);
    const float f = h6 - k;
    float r, g, b;
    switch (k % 6) { // a hue of exactly 1 is the same colour as 0
    case 0: r = m2, g = m1 + f * delta, b = m1; break;
    case 1: r = m2 - f * delta, g = m2, b = m1; break;
    case 2: r = m1, g = m2, b = m1 + f * delta; break;
    case 3: r = m1, g = m2 - f * delta, b = m2; break;
    case 4: r = m1 + f * delta, g = m1, b = m2; break;
    default: r = m2, g = m1, b = m2 - f * delta; break;
    }
    red = store(r), green = store(g), blue = store(b);
}

} // namespace

void RgbToHsl(int red, int green, int blue, float& hue, float& saturation, float& lightness)
{
    ToHsl(255.0f, float(red), float(green), float(blue), hue, saturation, lightness);
}

void HslToRgb(float hue, float saturation, float lightness, int& red, int& green, int& blue)
{
    FromHsl(255.0f, hue, saturation, lightness, red, green, blue);
}

void RgbToHsl16(int red, int green, int blue, float& hue, float& saturation, float& lightness)
{
    ToHsl(65535.0f, float(red), float(green), float(blue), hue, saturation, lightness);
}

void HslToRgb16(float hue, float saturation, float lightness, int& red, int& green, int& blue)
{
    FromHsl(65535.0f, hue, saturation, lightness, red, green, blue);
}
