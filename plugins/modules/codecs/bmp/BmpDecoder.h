#pragma once
// BMP files of our own reading (no Debian library reads them): headers of 12,
// 40, 52, 56, 108 and 124 bytes; 1, 4 and 8 bits with their colour tables;
// 16 and 32 bits with or without bit fields; 24 bits; RLE4 and RLE8; bottom-up
// and top-down. Palette pictures stay palette DIBs; 32 bits keep alpha only
// when the header has an alpha mask.

#include "plugins/modules/codecs/PictureDecoder.h"

#include <span>

namespace codecs {

class BmpDecoder : public PictureDecoder {
public:
    explicit BmpDecoder(std::span<const std::uint8_t> data);

    PageFacts Page(std::int32_t page) const override;
    DecodedPage Decode(const DecodeRequest& request) override;

    struct Masks {
        std::uint32_t red = 0, green = 0, blue = 0, alpha = 0;
    };

private:
    void DecodeRle(PackedDib& dib) const;
    void DecodeMasked(PackedDib& dib, bool alpha) const;
    void CopyRows(PackedDib& dib) const;
    std::span<const std::uint8_t> Row(std::int32_t y) const;

    std::span<const std::uint8_t> data_;
    PageFacts facts_;
    bool topDown_ = false;
    int bits_ = 0;
    std::uint32_t compression_ = 0;
    std::uint32_t colourCount_ = 0;
    std::size_t colourOffset_ = 0;
    int colourEntryBytes_ = 4;
    std::size_t pixelOffset_ = 0;
    Masks masks_;
};

bool IsBmp(std::span<const std::uint8_t> data);

} // namespace codecs
