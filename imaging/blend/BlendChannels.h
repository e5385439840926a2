#pragma once
// The per-channel formulas of the blend modes: s is the overlay channel, d
// the base channel, m the base pixel's mean colour. Integer arithmetic
// wherever the modes allow it, since they run once per channel of whole
// pictures: shifts (which floor negative values) for mixes and the tone
// modes, and division by the white level with rounding for the products of
// the multiply family, so that white acts as one and black as zero.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace blend8 {

// x / 255 rounded to nearest, for x >= 0: products of two channels scale
// back so that white (255) is one and black zero.
inline int Div255(int x) { return (x + 127) / 255; }

// The share `amount` of r replaces d; 255 or more stores r.
inline int Mix(int d, int r, unsigned amount)
{
    return amount >= 255 ? r : d + (((r - d) * static_cast<int>(amount)) >> 8);
}
inline int Screen(int s, int d) { return d + s - Div255(d * s); }
inline int Multiply(int s, int d) { return Div255(d * s); }
inline int Dodge(int s, int d, int m) { return std::min(255, d + (s * m) / 128); }
inline int Burn(int s, int d, int m) { return std::max(0, d - ((255 - s) * (255 - m)) / 256); }
// Multiply doubled on a dark base, screen doubled on a light one.
inline int Overlay(int s, int d) { return d < 128 ? Div255(2 * d * s) : 255 - Div255(2 * (255 - d) * (255 - s)); }
// Overlay with the layers' roles exchanged: the overlay decides.
inline int HardLight(int s, int d) { return Overlay(d, s); }
inline int Difference(int s, int d) { return std::abs(d - s); }
inline int Darken(int s, int d) { return std::min(d, s); }
inline int Lighten(int s, int d) { return std::max(d, s); }
inline int SoftLight(int s, int d, int m)
{
    const double x = s / 255.0;
    const int q = (d + ((m * s) >> 7)) >> 1;
    const int g = ((255 - m) * (255 - s)) >> 10;
    return static_cast<int>((1 - x) * (g < d ? d - g : 0) + std::min(q, 255) * x);
}
// Without a strength the overlay itself; else a mix from Overlay toward Screen.
inline int OverlayToScreen(int s, int d, const int* strength)
{
    if (!strength)
        return s;
    const int o = Overlay(s, d), sc = Screen(s, d);
    return *strength > 254 ? sc : o + ((*strength * (sc - o)) >> 8);
}

} // namespace blend8

namespace blend16 {

// x / 65535 rounded to nearest, for x >= 0.
inline int Div65535(std::int64_t x) { return static_cast<int>((x + 32767) / 65535); }

inline int Mix(int d, int r, unsigned amount)
{
    return amount >= 65535 ? r : d + static_cast<int>(((std::int64_t(r) - d) * amount) >> 16);
}
inline int Screen(int s, int d) { return d + s - Div65535(std::int64_t(d) * s); }
inline int Multiply(int s, int d) { return Div65535(std::int64_t(d) * s); }
inline int Dodge(int s, int d, int m) { return static_cast<int>(std::min<std::int64_t>(65535, d + ((std::int64_t(m) * s) >> 15))); }
// e is 1 minus the base's mean lightness.
inline int Burn(int s, int d, double e)
{
    return static_cast<int>(std::max(0.0, (d / 65535.0 - (1 - s / 65535.0) * e) * 65535));
}
inline int Overlay(int s, int d)
{
    return d < 32768 ? Div65535(2 * std::int64_t(d) * s) : 65535 - Div65535(2 * std::int64_t(65535 - d) * (65535 - s));
}
inline int HardLight(int s, int d) { return Overlay(d, s); }
inline int Difference(int s, int d) { return std::abs(d - s); }
inline int Darken(int s, int d) { return std::min(d, s); }
inline int Lighten(int s, int d) { return std::max(d, s); }
// m is the base's mean lightness 0..1.
inline int SoftLight(int s, int d, double m)
{
    const double b = s / 65535.0, c = d / 65535.0;
    const double q = (2 * m * b + c) * 0.5;
    const double cc = c - (1 - m) * (1 - b) * 0.25;
    return static_cast<int>(std::trunc(std::min(q, 1.0) * 65535) * b + std::trunc(std::max(cc, 0.0) * 65535) * (1 - b));
}

} // namespace blend16

// The two float mixes a x + (1 - a) y.
inline float MixFloat(float a, float x, float y) { return a * x + (1 - a) * y; }
inline double MixDouble(double a, double x, double y) { return a * x + (1 - a) * y; }
