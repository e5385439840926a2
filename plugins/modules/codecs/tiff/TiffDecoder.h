#pragma once
// TIFF over libtiff, every page: the library's RGBA reader covers every
// photometric interpretation, depth and compression it knows, and we turn
// its rows into BGR or BGRA. The ICC profile, the XMP packet and the IPTC
// datasets come from their tags. Errors go to handlers of this file's own,
// never to the process-wide ones the host may use.

#include "plugins/modules/codecs/PictureDecoder.h"

#include <span>
#include <vector>

namespace codecs {

class TiffDecoder : public PictureDecoder {
public:
    explicit TiffDecoder(std::span<const std::uint8_t> data);

    std::int32_t PageCount() const override { return std::int32_t(pages_.size()); }
    PageFacts Page(std::int32_t page) const override;
    DecodedPage Decode(const DecodeRequest& request) override;

private:
    std::span<const std::uint8_t> data_;
    std::vector<PageFacts> pages_;
};

bool IsTiff(std::span<const std::uint8_t> data);

} // namespace codecs
