#pragma once
// Camera raw files over LibRaw. The embedded preview (the camera's JPEG or
// bitmap) is the fast path when the host allows previews and it is large
// enough; otherwise the sensor data is developed with LibRaw's defaults at 8
// bits, at half size when half the sides still reach the wanted size.
// Neither is turned by the camera's orientation: that stays the host's work.

#include "plugins/modules/codecs/PictureDecoder.h"
#include "plugins/modules/codecs/raw/RawSession.h"

#include <span>

namespace codecs {

class RawDecoder : public PictureDecoder {
public:
    // Throws CodecError(NotThisFormat) when LibRaw does not know the file.
    explicit RawDecoder(std::span<const std::uint8_t> data);

    PageFacts Page(std::int32_t page) const override;
    DecodedPage Decode(const DecodeRequest& request) override;
    int TurnDegrees() const override { return turn_; }

private:
    PackedDib DecodePreview(const DecodeRequest& request);

    std::span<const std::uint8_t> data_;
    RawSession session_;
    PageFacts facts_;
    int turn_ = 0;
};

// A first look at the bytes: TIFF-based raw files and the other containers
// LibRaw reads, by their signatures. LibRaw decides when the file is opened.
bool MayBeRaw(std::span<const std::uint8_t> data);
// DNG files: TIFF whose first directory has the DNG version tag.
bool IsDng(std::span<const std::uint8_t> data);

// The makers whose raw files have format ids of their own, told by their
// signatures or the TIFF Make tag; Other for every other file.
enum class RawMaker { Canon, Nikon, Sony, Olympus, Panasonic, Fujifilm, Pentax, Samsung, Other };
RawMaker RawMakerOf(std::span<const std::uint8_t> data);

} // namespace codecs
