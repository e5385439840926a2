#include "plugins/modules/codecs/PackedDib.h"

#include "plugins/modules/codecs/CodecError.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace codecs {

void CheckPictureSize(std::int64_t width, std::int64_t height)
{
    Require(width > 0 && height > 0 && width <= PackedDib::MaxPixels / height, CodecStatus::BadRequest);
}

PackedDib::PackedDib(std::int32_t width, std::int32_t height, int bits)
{
    CheckPictureSize(width, height);
    const std::uint32_t colours = bits <= 8 ? 1u << bits : 0;
    const std::int64_t image = DibRowBytes(width, bits) * height;
    size_ = sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD) + std::size_t(image);
    block_ = std::malloc(size_);
    Require(block_ != nullptr, CodecStatus::OutOfMemory);
    BITMAPINFOHEADER header;
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = WORD(bits);
    header.biCompression = BI_RGB;
    header.biSizeImage = DWORD(image);
    header.biClrUsed = colours;
    std::memcpy(block_, &header, sizeof header);
    // Row padding is never written by a codec; zero it so that no heap bytes leak into files.
    const std::size_t used = (std::size_t(width) * bits + 7) / 8;
    if (used < std::size_t(Stride()))
        for (std::int32_t y = 0; y < height; ++y)
            std::memset(TopRow(y) + used, 0, std::size_t(Stride()) - used);
    RGBQUAD* ramp = Colors();
    for (std::uint32_t i = 0; i < colours; ++i) {
        const BYTE level = BYTE(i * 255 / (colours - 1));
        ramp[i] = RGBQUAD{level, level, level, 0};
    }
}

PackedDib::PackedDib(PackedDib&& other) noexcept
    : block_(std::exchange(other.block_, nullptr)), size_(std::exchange(other.size_, 0))
{
}

PackedDib& PackedDib::operator=(PackedDib&& other) noexcept
{
    if (this != &other) {
        std::free(block_);
        block_ = std::exchange(other.block_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

PackedDib::~PackedDib()
{
    std::free(block_);
}

RGBQUAD* PackedDib::Colors()
{
    return reinterpret_cast<RGBQUAD*>(static_cast<std::uint8_t*>(block_) + sizeof(BITMAPINFOHEADER));
}

const RGBQUAD* PackedDib::Colors() const
{
    return reinterpret_cast<const RGBQUAD*>(Data() + sizeof(BITMAPINFOHEADER));
}

std::size_t PackedDib::PixelOffset() const
{
    return sizeof(BITMAPINFOHEADER) + Header().biClrUsed * sizeof(RGBQUAD);
}

std::uint8_t* PackedDib::TopRow(std::int32_t y)
{
    return static_cast<std::uint8_t*>(block_) + PixelOffset() + std::size_t(Height() - 1 - y) * Stride();
}

const std::uint8_t* PackedDib::TopRow(std::int32_t y) const
{
    return Data() + PixelOffset() + std::size_t(Height() - 1 - y) * Stride();
}

void* PackedDib::Release()
{
    size_ = 0;
    return std::exchange(block_, nullptr);
}

} // namespace codecs
