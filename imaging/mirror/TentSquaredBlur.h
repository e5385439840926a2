#pragma once
// Smooths a picture with a separable kernel whose weights are the squares of
// a tent, (a + 1 − |d|)² for |d| ≤ a; the effect filters use it for soft
// relief and drops. Source and destination share the header's geometry,
// rows at the standard stride.

#include "imaging/convert/BufferConvert.h"
#include "platform/types/BitmapTypes.h"

inline constexpr int kTentBlurMaxRadius = 248;

// 8 and 24 bpp go to TentSquaredBlur8, 16 bpp grey and 64 bpp to
// TentSquaredBlur16; 0 for any other depth. Progress in percent inside
// [rangeStart, rangeEnd]: the first half for the horizontal pass, the second
// for the vertical one. 1 when done; 0 for a radius outside 1..248, another
// depth or a stop (the destination is then partly written).
int TentSquaredBlur(const BITMAPINFOHEADER& header, const BYTE* source, BYTE* destination, int radius,
                    ConvertCallback progress = nullptr, void* context = nullptr, double rangeStart = 0.0,
                    double rangeEnd = 1.0);
int TentSquaredBlur8(const BITMAPINFOHEADER& header, const BYTE* source, BYTE* destination, int radius,
                     ConvertCallback progress = nullptr, void* context = nullptr, double rangeStart = 0.0,
                     double rangeEnd = 1.0);
int TentSquaredBlur16(const BITMAPINFOHEADER& header, const BYTE* source, BYTE* destination, int radius,
                      ConvertCallback progress = nullptr, void* context = nullptr, double rangeStart = 0.0,
                      double rangeEnd = 1.0);
