#pragma once
// GIF over giflib, every frame: page n is the canvas after frames 0..n have
// been drawn with their disposal methods, as a viewer shows the animation.
// Transparent canvas is kept as alpha when the host keeps alpha, else shown
// on white paper. The comment extension becomes the comment text.

#include "plugins/modules/codecs/PictureDecoder.h"

#include <memory>
#include <span>

struct GifFileType;

namespace codecs {

class GifDecoder : public PictureDecoder {
public:
    explicit GifDecoder(std::span<const std::uint8_t> data);
    ~GifDecoder() override;

    std::int32_t PageCount() const override;
    bool Animated() const override { return PageCount() > 1; }
    PageFacts Page(std::int32_t page) const override;
    DecodedPage Decode(const DecodeRequest& request) override;

private:
    struct Closer {
        void operator()(GifFileType* gif) const;
    };

    std::unique_ptr<GifFileType, Closer> gif_;
};

bool IsGif(std::span<const std::uint8_t> data);

} // namespace codecs
