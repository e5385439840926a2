#pragma once
// WebP over libwebp, still or animated: stills decode straight into the
// DIB's rows (bottom-up through the library's flip), scaled while decoding
// when a smaller size is wanted; animation frames arrive composed on the full
// canvas, one page per frame. ICC profile, EXIF and XMP come from the chunks.

#include "plugins/modules/codecs/PictureDecoder.h"

#include <span>
#include <vector>

namespace codecs {

class WebpDecoder : public PictureDecoder {
public:
    explicit WebpDecoder(std::span<const std::uint8_t> data);

    std::int32_t PageCount() const override { return std::int32_t(delays_.size()); }
    bool Animated() const override { return animated_; }
    PageFacts Page(std::int32_t page) const override;
    DecodedPage Decode(const DecodeRequest& request) override;

private:
    PackedDib DecodeStill(const DecodeRequest& request) const;
    PackedDib DecodeFrame(const DecodeRequest& request) const;

    std::span<const std::uint8_t> data_;
    PageFacts facts_;
    bool animated_ = false;
    bool alpha_ = false;
    std::vector<std::uint32_t> delays_; // one per page
};

bool IsWebp(std::span<const std::uint8_t> data);

} // namespace codecs
