#pragma once
// A picture handed to an encoder: a DIB header, its colour table and rows
// (bottom-up unless the height is negative), read in place.

#include "platform/types/BitmapTypes.h"

#include <cstdint>

namespace codecs {

class EncodeSource {
public:
    // Throws CodecError(BadRequest) for a header no encoder can read:
    // sizes out of range, planes other than 1 or a compressed layout.
    EncodeSource(const void* header, const void* bits);

    std::int32_t Width() const { return header_.biWidth; }
    std::int32_t Height() const { return height_; }
    int Bits() const { return header_.biBitCount; }
    std::int64_t Stride() const { return DibRowBytes(Width(), Bits()); }
    const RGBQUAD* Colours() const { return colours_; }
    std::uint32_t ColourCount() const { return DibColorEntries(header_); }
    const BITMAPINFOHEADER& Header() const { return header_; }
    const std::uint8_t* TopRow(std::int32_t y) const;
    // True for an 8-bit picture whose colour table is the grey ramp.
    bool IsGrey() const;

private:
    BITMAPINFOHEADER header_;
    std::int32_t height_ = 0;
    bool topDown_ = false;
    const RGBQUAD* colours_ = nullptr;
    const std::uint8_t* bits_ = nullptr;
};

} // namespace codecs
