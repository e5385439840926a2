#pragma once
// PNG over libpng: every colour type and depth, interlaced or not, delivered
// as 8-bit grey, 24-bit BGR or (when the host keeps alpha) 32-bit BGRA; with
// the ICC profile, EXIF (eXIf), XMP (iTXt "XML:com.adobe.xmp") and the
// "Comment" text.

#include "plugins/modules/codecs/PictureDecoder.h"

#include <span>

namespace codecs {

class PngDecoder : public PictureDecoder {
public:
    explicit PngDecoder(std::span<const std::uint8_t> data);

    PageFacts Page(std::int32_t page) const override;
    DecodedPage Decode(const DecodeRequest& request) override;

private:
    std::span<const std::uint8_t> data_;
    PageFacts facts_;
};

} // namespace codecs
