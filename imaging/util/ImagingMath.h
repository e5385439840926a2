#pragma once
// Integer helpers the pixel code shares. Kept in a namespace so they never
// collide with the window layer's helper of the same name.

#include <cstdint>
#include <cstdlib>

namespace imaging {

// a × b ÷ c rounded half away from zero, in 64 bits; -1 when c is 0.
inline std::int32_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = a * b;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = (std::abs(product) + std::abs(c) / 2) / std::abs(c);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

template <typename T>
constexpr T Clamp(T value, T low, T high)
{
    return value < low ? low : (value > high ? high : value);
}

} // namespace imaging
