#pragma once
// The high-quality method of the resampler (filter type 7) for 24 and 64 bpp
// pictures: a sharpness-controlled Mitchell-Netravali cubic (5 × 5 taps) for
// enlargement and mild reduction, and a Catmull-Rom window stretched over
// the footprint for reductions below two thirds. Enlargements in both
// directions then get the edge refinement pass, with its skin-tone guard
// when skinFlag is set.

#include "imaging/convert/BufferConvert.h"
#include "imaging/dib/DIBPtr.h"

#include <cstdint>

namespace cubic {

inline constexpr int kLanczosEntries = 738;
inline constexpr int kCatmullRomEntries = 512;

// Process-wide weight tables, built once (thread-safe) on first use.
struct ResampleTables {
    float lanczos[kLanczosEntries];
    std::int32_t lanczosInt[kLanczosEntries];
    std::int32_t catmullRomInt[kCatmullRomEntries];
    float catmullRom[kCatmullRomEntries];
    float logLevel[256];
};
const ResampleTables& Tables();
bool TablesBuilt();

float Lanczos3(float x);
// Length of (a, b) by the Moler-Morrison iteration.
float PythagSum(float a, float b);

inline constexpr float kMinSharpness = 0.0f;
inline constexpr float kMaxSharpness = 1.5f;

} // namespace cubic

// Resizes source into destination (made by the caller at the target size
// with the same bit count, rows in one block). 1 when the destination was
// written; 0 when nothing or only part of it was: other depths, equal sizes,
// a side below 8 pixels, a sharpness outside 0 ... 1.5, or a stop asked
// through the progress callback (which receives done rows of 5 × height).
int ResampleDIBCubic(CDIBPtr source, CDIBPtr destination, float sharpness, int skinFlag,
                     ConvertCallback progress = nullptr, void* context = nullptr);
