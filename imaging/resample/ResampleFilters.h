#pragma once
// Reconstruction kernels of the resampler and the per-destination lists of
// source taps with their 16.16 fixed-point weights.

#include <cstdint>
#include <vector>

namespace resample {

using KernelFunction = double (*)(double x);

struct Kernel {
    KernelFunction function;
    double support;
};

double Box(double x);
double Triangle(double x);
double Hermite(double x);
double Bell(double x);
double BSpline(double x);
double Lanczos3(double x);
double Mitchell(double x);

// The kernel of a filter type (0 box ... 6 Mitchell; 5, 7, 8 and unknown
// types Lanczos-3), or the box when the output is narrower or lower than
// the kernel's support.
Kernel KernelForType(int filterType, std::int32_t outputWidth, std::int32_t outputHeight);

struct Tap {
    std::int32_t index;
    std::int32_t weight; // 16.16 fixed point
};

// Taps of destination index d for a source of n samples resized by
// scale = destination / source, centred on source position
// (d + 0.5) / scale - 0.5. Indexes outside the source mirror at its
// edges and are then kept inside 0 ... n - 1, which matters for sources
// shorter than the kernel.
void ComputeContributions(std::vector<Tap>& taps, double scale, Kernel kernel, std::int32_t n, std::int32_t d);

// 0 below 0, 255 above 255, the value itself between: a 768-entry table
// addressed at its middle, built once for the process before first use.
extern const std::uint8_t* const kSaturation;

inline std::uint8_t Saturate8(std::int32_t value)
{
    if (value < -256)
        return 0;
    if (value > 511)
        return 255;
    return kSaturation[value];
}
} // namespace resample
