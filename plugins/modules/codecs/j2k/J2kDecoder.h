#pragma once
// JPEG 2000 over OpenJPEG, as JP2 files or bare codestreams: grey, RGB and
// RGBA pictures of any precision up to 16 bits, brought to 8 bits; reduced
// sizes come from decoding fewer resolution levels. The ICC profile of a JP2
// file comes with the picture.

#include "plugins/modules/codecs/PictureDecoder.h"

#include <span>

namespace codecs {

class J2kDecoder : public PictureDecoder {
public:
    explicit J2kDecoder(std::span<const std::uint8_t> data);

    PageFacts Page(std::int32_t page) const override;
    DecodedPage Decode(const DecodeRequest& request) override;

private:
    std::span<const std::uint8_t> data_;
    PageFacts facts_;
    int resolutions_ = 1;
};

bool IsJ2k(std::span<const std::uint8_t> data);

} // namespace codecs
