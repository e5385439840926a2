#pragma once
// One open picture file of a format, decoded from memory: its pages, their
// pixels as packed DIBs and its metadata. A decoder holds its library's
// context, so that pictures on different threads never share state.

#include "plugins/modules/codecs/MetadataBlocks.h"
#include "plugins/modules/codecs/PackedDib.h"

#include <cstdint>
#include <functional>

namespace codecs {

struct PageFacts {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t bitsPerSample = 8;
    std::uint32_t samplesPerPixel = 3;
    std::uint32_t delayMs = 0; // frames of an animation
    bool grey = false;
};

// Answers false to cancel; called with rows done and the row total.
using DecodeProgress = std::function<bool(std::int32_t done, std::uint32_t total)>;

struct DecodeRequest {
    std::int32_t page = 0;
    // The smallest size wanted; 0 for the full size. Decoders that can scale
    // while decoding deliver at least this, never more than the full size.
    std::int32_t wantedWidth = 0;
    std::int32_t wantedHeight = 0;
    bool keepAlpha = true;
    bool embeddedPreviewAllowed = false;
    bool fullRawDecode = false; // raw files: develop the sensor data, not the preview
    DecodeProgress progress;
};

struct DecodedPage {
    PackedDib dib;
    bool fromEmbeddedPreview = false;
    bool premultiplied = false; // 32-bit colours already multiplied by alpha
};

class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;

    virtual std::int32_t PageCount() const { return 1; }
    virtual bool Animated() const { return false; }
    // True when the pixels already stand upright (the format applies its own
    // rotation), so that no orientation tag may turn them again.
    virtual bool Upright() const { return false; }
    // The clockwise turn (0, 90, 180, 270) the host must give the delivered
    // pixels, where the format says so outside EXIF (camera raw files).
    virtual int TurnDegrees() const { return 0; }
    // Throws CodecError(BadRequest) for a page beyond the last one.
    virtual PageFacts Page(std::int32_t page) const = 0;
    virtual DecodedPage Decode(const DecodeRequest& request) = 0;

    const MetadataBlocks& Metadata() const { return metadata_; }

protected:
    MetadataBlocks metadata_;
};

// Throws CodecError(BadRequest) unless 0 ≤ page < count.
void CheckPage(std::int32_t page, std::int32_t count);

// The largest reduction 1/denominator (denominator a power of two up to
// maxDenominator) that keeps both sides at least the wanted size.
int ReductionDenominator(std::int64_t width, std::int64_t height, const DecodeRequest& request, int maxDenominator);

// Calls the request's progress callback; throws CodecError(Cancelled) when it asks to stop.
void ReportProgress(const DecodeRequest& request, std::int32_t done, std::uint32_t total);

} // namespace codecs
