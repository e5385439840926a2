#pragma once
// A packed DIB in one malloc'd block (header, colour table, rows bottom-up in
// 4-byte strides): the form in which decoders hand pictures to the host, who
// frees the block with free(). Codecs write rows by their position from the
// top, so every library can deliver in its own order.

#include "platform/types/BitmapTypes.h"

#include <cstddef>
#include <cstdint>

namespace codecs {

class PackedDib {
public:
    PackedDib() = default;
    // 1, 4, 8 (with a grey ramp until the caller sets the colours), 24, 32 or
    // 64 bits. Throws CodecError for sizes beyond the cap or without memory.
    PackedDib(std::int32_t width, std::int32_t height, int bits);
    PackedDib(PackedDib&& other) noexcept;
    PackedDib& operator=(PackedDib&& other) noexcept;
    PackedDib(const PackedDib&) = delete;
    PackedDib& operator=(const PackedDib&) = delete;
    ~PackedDib();

    // The most pixels a decoder allocates, so that a forged header cannot ask
    // for more memory than a real photograph ever needs.
    static constexpr std::int64_t MaxPixels = std::int64_t(1) << 28;

    bool Empty() const { return block_ == nullptr; }
    std::int32_t Width() const { return Header().biWidth; }
    std::int32_t Height() const { return Header().biHeight; }
    int Bits() const { return Header().biBitCount; }
    std::int64_t Stride() const { return DibRowBytes(Width(), Bits()); }
    std::size_t Size() const { return size_; }

    const BITMAPINFOHEADER& Header() const { return *reinterpret_cast<const BITMAPINFOHEADER*>(block_); }
    RGBQUAD* Colors();
    const RGBQUAD* Colors() const;
    std::uint8_t* TopRow(std::int32_t y);
    const std::uint8_t* TopRow(std::int32_t y) const;
    const std::uint8_t* Data() const { return static_cast<const std::uint8_t*>(block_); }

    // Gives the block up; the receiver frees it with free().
    void* Release();

private:
    std::size_t PixelOffset() const;

    void* block_ = nullptr;
    std::size_t size_ = 0;
};

// Throws CodecError(BadRequest) unless 0 < width, height and width·height ≤ MaxPixels.
void CheckPictureSize(std::int64_t width, std::int64_t height);

} // namespace codecs
