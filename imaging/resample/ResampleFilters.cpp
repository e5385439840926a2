#include "imaging/resample/ResampleFilters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace resample {

namespace {

double Sinc(double t)
{
    if (t == 0.0)
        return 1.0;
    t *= std::numbers::pi;
    return std::sin(t) / t;
}

// Built at compile time: complete before any thread can read it.
constexpr std::array<std::uint8_t, 768> kSaturationTable = [] {
    std::array<std::uint8_t, 768> table{};
    for (int i = 0; i < 768; ++i)
        table[i] = static_cast<std::uint8_t>(i < 256 ? 0 : (i < 512 ? i - 256 : 255));
    return table;
}();

} // namespace

const std::uint8_t* const kSaturation = kSaturationTable.data() + 256;

double Box(double x)
{
    return (x > -0.5 && x <= 0.5) ? 1.0 : 0.0;
}

double Triangle(double x)
{
    x = std::fabs(x);
    return x < 1.0 ? 1.0 - x : 0.0;
}

double Hermite(double x)
{
    const double a = std::fabs(x);
    return a < 1.0 ? (2.0 * a - 3.0) * x * x + 1.0 : 0.0;
}

double Bell(double x)
{
    const double a = std::fabs(x);
    if (a < 0.5)
        return 0.75 - x * x;
    if (a < 1.5)
        return 0.5 * (a - 1.5) * (a - 1.5);
    return 0.0;
}

double BSpline(double x)
{
    const double a = std::fabs(x);
    if (a < 1.0)
        return 0.5 * a * a * a - x * x + 2.0 / 3.0;
    if (a < 2.0)
        return (2.0 - a) * (2.0 - a) * (2.0 - a) / 6.0;
    return 0.0;
}

double Lanczos3(double x)
{
    return std::fabs(x) < 3.0 ? Sinc(x) * Sinc(x / 3.0) : 0.0;
}

double Mitchell(double x)
{
    const double a = std::fabs(x);
    if (a < 1.0)
        return (7.0 * a * a * a - 12.0 * x * x + 16.0 / 3.0) / 6.0;
    if (a < 2.0)
        return (-7.0 / 3.0 * a * a * a + 12.0 * x * x - 20.0 * a + 32.0 / 3.0) / 6.0;
    return 0.0;
}

Kernel KernelForType(int filterType, std::int32_t outputWidth, std::int32_t outputHeight)
{
    static constexpr Kernel kKernels[] = {
        {Box, 0.5}, {Triangle, 1.0}, {Hermite, 1.0}, {Bell, 1.5}, {BSpline, 2.0}, {Lanczos3, 3.0}, {Mitchell, 2.0},
    };
    Kernel kernel = (filterType >= 0 && filterType <= 6) ? kKernels[filterType] : Kernel{Lanczos3, 3.0};
    if (outputWidth < kernel.support || outputHeight < kernel.support)
        kernel = kKernels[0];
    return kernel;
}

void ComputeContributions(std::vector<Tap>& taps, double scale, Kernel kernel, std::int32_t n, std::int32_t d)
{
    taps.clear();
    const bool enlarging = scale >= 1.0;
    const double halfWidth = enlarging ? kernel.support : kernel.support / scale;
    // Pixel centres of both grids line up at the picture's edges, so that a
    // reduction weighs every source pixel alike and shifts nothing.
    // Enlargements keep the equal form d / scale + (1 / scale - 1) / 2, whose
    // last-bit rounding their established results were made with.
    const double centre = enlarging ? d / scale + (1.0 / scale - 1.0) * 0.5 : (d + 0.5) / scale - 0.5;
    const auto first = static_cast<std::int64_t>(std::ceil(centre - halfWidth));
    const auto last = static_cast<std::int64_t>(std::floor(centre + halfWidth));
    double sum = 0.0;
    for (std::int64_t j = first; j <= last; ++j) {
        const double raw = enlarging ? kernel.function(centre - j) : kernel.function((centre - j) * scale) * scale;
        std::int64_t index = j < 0 ? -j : (j >= n ? 2 * std::int64_t(n) - j - 1 : j);
        index = std::min<std::int64_t>(std::llabs(index), n - 1);
        taps.push_back({static_cast<std::int32_t>(index), static_cast<std::int32_t>(raw * 65536.0 + 0.5)});
        sum += raw;
    }
    if (sum == 0.0)
        return;
    const double norm = 1.0 / sum;
    for (Tap& tap : taps)
        tap.weight = static_cast<std::int32_t>(tap.weight * norm);
}

} // namespace resample
