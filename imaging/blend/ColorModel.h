#pragma once
// Hue, saturation and lightness of colours with 8- or 16-bit channels, in
// single precision. Hue and saturation lie in 0..1; a grey colour has hue -1
// and saturation 0.

void RgbToHsl(int red, int green, int blue, float& hue, float& saturation, float& lightness);
void HslToRgb(float hue, float saturation, float lightness, int& red, int& green, int& blue);
void RgbToHsl16(int red, int green, int blue, float& hue, float& saturation, float& lightness);
void HslToRgb16(float hue, float saturation, float lightness, int& red, int& green, int& blue);
