#include "plugins/modules/codecs/encode/EncodeSource.h"

#include "plugins/modules/codecs/CodecError.h"
#include "plugins/modules/codecs/PackedDib.h"

#include <cstring>

namespace codecs {

EncodeSource::EncodeSource(const void* header, const void* bits)
{
    Require(header != nullptr && bits != nullptr, CodecStatus::BadRequest);
    std::memcpy(&header_, header, sizeof header_);
    Require(header_.biSize >= sizeof(BITMAPINFOHEADER) && header_.biPlanes == 1, CodecStatus::BadRequest);
    Require(header_.biCompression == BI_RGB || (header_.biCompression == BI_BITFIELDS && header_.biBitCount == 16),
            CodecStatus::Unsupported);
    topDown_ = header_.biHeight < 0;
    height_ = topDown_ ? -header_.biHeight : header_.biHeight;
    CheckPictureSize(header_.biWidth, height_);
    colours_ = reinterpret_cast<const RGBQUAD*>(static_cast<const std::uint8_t*>(header) + header_.biSize);
    bits_ = static_cast<const std::uint8_t*>(bits);
}

const std::uint8_t* EncodeSource::TopRow(std::int32_t y) const
{
    return bits_ + std::size_t(topDown_ ? y : height_ - 1 - y) * std::size_t(Stride());
}

bool EncodeSource::IsGrey() const
{
    if (Bits() != 8 || ColourCount() != 256)
        return false;
    for (std::uint32_t i = 0; i < 256; ++i)
        if (colours_[i].rgbRed != i || colours_[i].rgbGreen != i || colours_[i].rgbBlue != i)
            return false;
    return true;
}

} // namespace codecs
