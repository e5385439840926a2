#pragma once
// JPEG over libjpeg-turbo. Reduced sizes come from the DCT scaling of the
// decoder (1/2, 1/4, 1/8), which skips most of the work; when the host allows
// it and the picture's EXIF thumbnail is large enough, that is decoded instead.
// Colour arrives as 24-bit BGR straight from the library, grey as 8 bits,
// CMYK is turned into BGR.

#include "plugins/modules/codecs/PictureDecoder.h"

#include <span>

namespace codecs {

class JpegDecoder : public PictureDecoder {
public:
    // Throws CodecError(NotThisFormat) when the data does not start like a JPEG.
    explicit JpegDecoder(std::span<const std::uint8_t> data);

    PageFacts Page(std::int32_t page) const override;
    DecodedPage Decode(const DecodeRequest& request) override;

private:
    bool ThumbnailServes(const DecodeRequest& request) const;

    std::span<const std::uint8_t> data_;
    PageFacts facts_;
};

} // namespace codecs
