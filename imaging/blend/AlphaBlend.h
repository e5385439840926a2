#pragma once
// Blending with the alpha-channel rules (4-channel pixels only; 1- and
// 3-channel pixels mix every channel):
//   0 colour channels blend, the base alpha stays;
//   1 the overlay is composited over the base by its own alpha, then mixed
//     by the amount;
//   2 all four channels blend alike;
//   3 only the alpha channel blends (in Normal mode; with another mode as 0).
// Amounts: 255 (65535) and more mean full.

#include "platform/types/WinTypes.h"

#include <cstdint>

void BlendPixel8Normal(BYTE* base, const BYTE* overlay, unsigned amount, int channels, int alphaRule);
void BlendPixel8WithMode(BYTE* base, const BYTE* overlay, unsigned amount, int mode, int channels, int alphaRule,
                         const int* strength = nullptr, int dissolveDraw = 0);
void BlendPixel16Normal(std::uint16_t* base, const std::uint16_t* overlay, unsigned amount, int channels,
                        int alphaRule);
void BlendPixel16WithMode(std::uint16_t* base, const std::uint16_t* overlay, unsigned amount, int mode, int channels,
                          int alphaRule, int dissolveDraw = 0);
// 64-bit pixels: Normal for mode 0, else the mode, with the alpha rule.
void BlendPixel16(std::uint16_t* base, const std::uint16_t* overlay, unsigned amount, int mode, int alphaRule,
                  int dissolveDraw = 0);
// Normal mode into a third 32-bit pixel. Rules 2 and 3 always use the shift
// mix; rule 0 writes only the output's colour and rule 3 only its alpha.
void BlendPixel8NormalInto(BYTE* output, const BYTE* overlay, const BYTE* base, unsigned amount, int alphaRule);
