#pragma once
// The draws of the Dissolve blend mode: a counter-based generator keyed by
// the seed and the pixel's storage row and column, so a blend gives the same
// speckle whatever the number of threads and whatever else runs at the same
// time. Draws lie in 0..32767 like those of the C library generator.

#include <cstdint>

inline int DissolveDraw(std::uint32_t seed, std::int32_t row, std::int32_t column)
{
    std::uint64_t z = (std::uint64_t(seed) << 42) ^ (std::uint64_t(std::uint32_t(row)) << 21) ^ std::uint32_t(column);
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<int>(z & 0x7FFF);
}

// True when Dissolve keeps the base pixel for this amount (full is 255 or 65535).
inline bool DissolveKeepsBase(unsigned amount, unsigned full, int draw)
{
    return int(std::uint64_t(amount) * 100 / full) - 1 < draw % 100;
}
