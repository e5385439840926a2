#pragma once
// One output pixel read from a source at a fractional position (column x,
// storage row y; integer positions are the pixels themselves). Positions
// outside the source are clamped to its edge pixels (or, where a background
// is enabled, take the background colour), so no sampler reads outside the
// source whatever position it is given.
//
// Layouts: 24-bit blue, green, red; 32-bit blue, green, red, alpha; 8-bit
// grey; 64-bit red, green, blue, alpha words. Backgrounds: 0x00BBGGRR for
// 24-bit and grey (low byte), 0xAARRGGBB for 32-bit, words red, green, blue,
// alpha from the low end for 64-bit.

#include "platform/types/WinTypes.h"

#include <cstddef>
#include <cstdint>

struct SampleSource {
    const BYTE* base; // storage row 0
    std::ptrdiff_t stride;
    std::int32_t width;
    std::int32_t height;
};

struct Background {
    bool enabled = false;
    std::uint64_t colour = 0;
};

// Where each colour channel is read by the per-channel samplers (lateral
// chromatic aberration moves red and blue apart from green).
struct SplitPositions {
    double redX, redY;
    double greenX, greenY;
    double blueX, blueY;
};

// Bilinear, truncating the mix.
void SampleBilinear24(const SampleSource& s, double x, double y, BYTE out[3]);
// Red at its own position, blue at its own, green given.
void SampleBilinear24Split(const SampleSource& s, double redX, double redY, double blueX, double blueY, BYTE green,
                           BYTE out[3]);
// The row at floor(y) and the row after it; the next column only inside the row.
void SampleBilinear32TwoRows(const BYTE* row0, const BYTE* row1, std::int32_t width, double x, double y,
                             std::int32_t row, BYTE out[4]);
void SampleBilinear64TwoRows(const BYTE* row0, const BYTE* row1, std::int32_t width, double x, double y,
                             std::int32_t row, std::uint16_t out[4]);
// Quarter-pixel bilinear in integers.
void SampleQuarterBilinear24(const SampleSource& s, double x, double y, BYTE out[3]);
BYTE SampleQuarterBilinear8(const SampleSource& s, double x, double y);
// Cubic convolution with parameter -1.
void SampleBicubic24(const SampleSource& s, double x, double y, const Background& background, BYTE out[3]);
BYTE SampleBicubic8(const SampleSource& s, double x, double y, const Background& background);
// rows[0..3] are the rows row - 1 .. row + 2 (the caller clamps them at the
// edges). With refuseTransparent, 0 and nothing written when a tap of the
// interior path has alpha 0.
int SampleBicubic32Rows(const BYTE* const rows[4], std::int32_t width, std::int32_t height, double x, double y,
                        std::int32_t row, const Background& background, bool refuseTransparent, BYTE out[4]);
int SampleBicubic64Rows(const BYTE* const rows[4], std::int32_t width, std::int32_t height, double x, double y,
                        std::int32_t row, const Background& background, bool refuseTransparent,
                        std::uint16_t out[4]);
// Per-channel samplers. The row-array forms take rows[r] as storage row r,
// height of them. Each channel is sampled at its own position exactly as the
// single-position sampler samples it; 64-bit alpha goes with green. Their
// background is 0x00BBGGRR for every depth (widened to 16 bits, alpha opaque).
// Bilinear here rounds the mix instead of truncating it.
void SampleBilinear24RowsSplit(const BYTE* const* rows, std::int32_t width, std::int32_t height,
                               const SplitPositions& at, BYTE out[3]);
void SampleBilinear64RowsSplit(const BYTE* const* rows, std::int32_t width, std::int32_t height,
                               const SplitPositions& at, std::uint16_t out[4]);
void SampleBicubic24Split(const SampleSource& s, const SplitPositions& at, const Background& background, BYTE out[3]);
void SampleBicubic24RowsSplit(const BYTE* const* rows, std::int32_t width, std::int32_t height,
                              const SplitPositions& at, const Background& background, BYTE out[3]);
void SampleBicubic64RowsSplit(const BYTE* const* rows, std::int32_t width, std::int32_t height,
                              const SplitPositions& at, const Background& background, std::uint16_t out[4]);
// Four-point Lagrange cubic, truncated and clamped.
void SampleCubic24(const SampleSource& s, double x, double y, BYTE out[3]);

// The kernel of the bicubic samplers.
float BicubicWeight(float t);
