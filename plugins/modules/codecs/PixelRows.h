#pragma once
// Row conversions between the layouts libraries deliver and the DIB's.

#include <cstdint>

namespace codecs {

// BGRA to BGR as shown on white paper, for hosts that do not keep alpha.
void BgraRowOnWhite(const std::uint8_t* bgra, std::uint8_t* bgr, std::int32_t width);

// RGBA to BGRA, or to BGR on white paper when withAlpha is false; premultiplied
// says that the colours are already multiplied by alpha.
void RgbaRowToDib(const std::uint8_t* rgba, std::uint8_t* to, std::int32_t width, bool withAlpha, bool premultiplied);

} // namespace codecs
