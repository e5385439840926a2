#pragma once
// Colour arithmetic shared by the colour dialogs, filters and owner-drawn
// controls. Colours passed as one number are 0x00BBGGRR references; the
// lightening treats its three channels alike, so it serves 0x00RRGGBB too.

#include "platform/types/WinTypes.h"

// Hue as a fraction of the colour circle, where pure red is 1.0 (not 0) and a
// grey has hue -1; saturation and lightness 0..1.
void RgbToHsl(BYTE red, BYTE green, BYTE blue, float& hue, float& saturation, float& lightness);
// The inverse; hue -1 or saturation 0 gives a grey.
void HslToRgb(float hue, float saturation, float lightness, BYTE& red, BYTE& green, BYTE& blue);

// Per channel b·(1 − weight) + a·weight, truncated; the top byte is 0.
COLORREF BlendColors(COLORREF a, COLORREF b, double weight);

// Adds amount to red, green and blue alike, each clamped to 0..255; the top byte is 0.
COLORREF OffsetColor(COLORREF colour, int amount);

// Each channel moves towards 255 by the factor; a factor outside (0, 1]
// leaves the colour as it is (top byte included).
COLORREF LightenColor(COLORREF colour, double factor);
