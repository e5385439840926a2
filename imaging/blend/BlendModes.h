#pragma once
// One overlay pixel combined with one base pixel by a blend mode, then mixed
// into the base by an amount (255 or 65535 and more: full). Modes:
// 0 Normal, 1 Screen, 2 Multiply, 3 Dodge, 4 Burn, 5 Overlay, 6 Difference,
// 7 Darken, 8 Lighten, 9 Hard light, 10 Soft light, 11 Hue, 12 Saturation,
// 13 Color, 14 Luminosity, 15 Dissolve, 16 Overlay-to-screen. Other modes
// leave the base unchanged. 8-bit pixels are blue, green, red (alpha);
// 16-bit pixels red, green, blue (alpha). With 4 channels the alpha goes
// through the same formula, except in modes 11 to 14, which keep it.
//
// Dissolve replaces the whole pixel by the overlay unless the draw (0..32767,
// see DissolveDraw) says to keep the base. The strength of mode 16 is 0..255;
// none makes mode 16 act as Normal (16-bit pixels always do).

#include "platform/types/WinTypes.h"

#include <cstdint>

inline constexpr int kBlendModeCount = 17;
inline constexpr int kBlendDissolve = 15;

void ApplyBlendMode8(BYTE* base, const BYTE* overlay, unsigned amount, int mode, int channels,
                     const int* strength = nullptr, int dissolveDraw = 0);
void ApplyBlendModeGrey8(BYTE* base, const BYTE* overlay, unsigned amount, int mode, const int* strength = nullptr,
                         int dissolveDraw = 0);
void ApplyBlendMode16(std::uint16_t* base, const std::uint16_t* overlay, unsigned amount, int mode, int channels,
                      int dissolveDraw = 0);
void ApplyBlendModeGrey16(std::uint16_t* base, const std::uint16_t* overlay, unsigned amount, int mode,
                          int dissolveDraw = 0);

// 24-bit pixels, three channels, no strength.
void BlendPixel24(BYTE* base, const BYTE* overlay, unsigned amount, int mode, int dissolveDraw = 0);
// Full amount copies all four words; otherwise the colour words mix, alpha stays.
void LerpPixel16(std::uint16_t* base, const std::uint16_t* overlay, unsigned amount);
