#pragma once
// HEIF (HEIC) and AVIF over libheif: one page per top-level image, the
// primary one first; the container's rotation and mirroring are applied, as
// the format requires, so pages arrive upright. An embedded thumbnail large
// enough for the wanted size serves when the host allows previews. ICC
// profile, EXIF and XMP come from the image's metadata items.

#include "plugins/modules/codecs/PictureDecoder.h"

#include <memory>
#include <span>
#include <vector>

struct heif_context;
struct heif_image_handle;

namespace codecs {

class HeifDecoder : public PictureDecoder {
public:
    explicit HeifDecoder(std::span<const std::uint8_t> data);
    ~HeifDecoder() override;

    std::int32_t PageCount() const override { return std::int32_t(pages_.size()); }
    bool Upright() const override { return true; }
    PageFacts Page(std::int32_t page) const override;
    DecodedPage Decode(const DecodeRequest& request) override;

private:
    struct HandleCloser {
        void operator()(heif_image_handle* handle) const;
    };
    using Handle = std::unique_ptr<heif_image_handle, HandleCloser>;

    heif_context* context_ = nullptr;
    std::vector<Handle> pages_;
};

// HEIF files coded with HEVC, and AVIF files, by their brands.
bool IsHeic(std::span<const std::uint8_t> data);
bool IsAvif(std::span<const std::uint8_t> data);

} // namespace codecs
