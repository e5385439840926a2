#include "plugins/modules/codecs/webp/WebpDecoder.h"

#include "plugins/modules/codecs/CodecError.h"
#include "plugins/modules/codecs/PixelRows.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>
#include <algorithm>

namespace codecs {

namespace {

constexpr std::string_view ExifPrefix{"Exif\0\0", 6};

struct DemuxDeleter {
    void operator()(WebPDemuxer* demux) const { WebPDemuxDelete(demux); }
};
struct AnimDeleter {
    void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};

std::vector<std::uint8_t> Chunk(WebPDemuxer* demux, const char* fourcc)
{
    WebPChunkIterator chunk;
    std::vector<std::uint8_t> bytes;
    if (WebPDemuxGetChunk(demux, fourcc, 1, &chunk) != 0) {
        bytes.assign(chunk.chunk.bytes, chunk.chunk.bytes + chunk.chunk.size);
        WebPDemuxReleaseChunkIterator(&chunk);
    }
    return bytes;
}

// The scaled size that keeps the proportions and reaches the wanted size, never above the full size.
std::pair<int, int> ScaledSize(int width, int height, const DecodeRequest& request)
{
    const double scale = std::max(double(request.wantedWidth) / width, double(request.wantedHeight) / height);
    if (scale <= 0 || scale >= 1)
        return {width, height};
    return {std::max(1, int(std::ceil(width * scale))), std::max(1, int(std::ceil(height * scale)))};
}

CodecStatus StatusOf(VP8StatusCode code)
{
    switch (code) {
    case VP8_STATUS_OUT_OF_MEMORY: return CodecStatus::OutOfMemory;
    case VP8_STATUS_NOT_ENOUGH_DATA: return CodecStatus::Truncated;
    case VP8_STATUS_UNSUPPORTED_FEATURE: return CodecStatus::Unsupported;
    case VP8_STATUS_USER_ABORT: return CodecStatus::Cancelled;
    default: return CodecStatus::Corrupt;
    }
}

} // namespace

bool IsWebp(std::span<const std::uint8_t> data)
{
    return data.size() >= 12 && std::memcmp(data.data(), "RIFF", 4) == 0 && std::memcmp(data.data() + 8, "WEBP", 4) == 0;
}

WebpDecoder::WebpDecoder(std::span<const std::uint8_t> data) : data_(data)
{
    Require(IsWebp(data), CodecStatus::NotThisFormat);
    const WebPData whole{data.data(), data.size()};
    const std::unique_ptr<WebPDemuxer, DemuxDeleter> demux(WebPDemux(&whole));
    Require(demux != nullptr, CodecStatus::Corrupt);
    const std::uint32_t flags = WebPDemuxGetI(demux.get(), WEBP_FF_FORMAT_FLAGS);
    facts_.width = std::int32_t(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH));
    facts_.height = std::int32_t(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT));
    CheckPictureSize(facts_.width, facts_.height);
    animated_ = (flags & ANIMATION_FLAG) != 0;
    WebPBitstreamFeatures features;
    Require(WebPGetFeatures(data.data(), data.size(), &features) == VP8_STATUS_OK, CodecStatus::Corrupt);
    alpha_ = features.has_alpha != 0 || animated_;
    facts_.samplesPerPixel = alpha_ ? 4 : 3;
    WebPIterator frame;
    if (WebPDemuxGetFrame(demux.get(), 1, &frame) != 0) {
        do {
            delays_.push_back(std::uint32_t(frame.duration));
        } while (animated_ && WebPDemuxNextFrame(&frame) != 0);
        WebPDemuxReleaseIterator(&frame);
    }
    Require(!delays_.empty(), CodecStatus::Corrupt);
    metadata_.icc = Chunk(demux.get(), "ICCP");
    metadata_.exif = Chunk(demux.get(), "EXIF");
    // Some writers keep the JPEG marker's signature in front of the TIFF structure.
    if (metadata_.exif.size() >= ExifPrefix.size() &&
        std::memcmp(metadata_.exif.data(), ExifPrefix.data(), ExifPrefix.size()) == 0)
        metadata_.exif.erase(metadata_.exif.begin(), metadata_.exif.begin() + std::ptrdiff_t(ExifPrefix.size()));
    const std::vector<std::uint8_t> xmp = Chunk(demux.get(), "XMP ");
    metadata_.xmp.assign(xmp.begin(), xmp.end());
}

PageFacts WebpDecoder::Page(std::int32_t page) const
{
    CheckPage(page, PageCount());
    PageFacts facts = facts_;
    facts.delayMs = delays_[std::size_t(page)];
    return facts;
}

DecodedPage WebpDecoder::Decode(const DecodeRequest& request)
{
    CheckPage(request.page, PageCount());
    return {animated_ ? DecodeFrame(request) : DecodeStill(request), false};
}

PackedDib WebpDecoder::DecodeStill(const DecodeRequest& request) const
{
    WebPDecoderConfig config;
    Require(WebPInitDecoderConfig(&config) != 0, CodecStatus::Unsupported);
    const auto [width, height] = ScaledSize(facts_.width, facts_.height, request);
    if (width != facts_.width || height != facts_.height) {
        config.options.use_scaling = 1;
        config.options.scaled_width = width;
        config.options.scaled_height = height;
    }
    const bool alpha = alpha_ && request.keepAlpha;
    PackedDib dib(width, height, alpha ? 32 : 24);
    // With the flip the first row in memory is the bottom row: the DIB's own order.
    config.options.flip = 1;
    config.output.colorspace = alpha ? MODE_BGRA : MODE_BGR;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = dib.TopRow(height - 1);
    config.output.u.RGBA.stride = int(dib.Stride());
    config.output.u.RGBA.size = std::size_t(dib.Stride()) * std::size_t(height);
    const VP8StatusCode status = WebPDecode(data_.data(), data_.size(), &config);
    WebPFreeDecBuffer(&config.output);
    Require(status == VP8_STATUS_OK, StatusOf(status));
    return dib;
}

PackedDib WebpDecoder::DecodeFrame(const DecodeRequest& request) const
{
    WebPAnimDecoderOptions options;
    Require(WebPAnimDecoderOptionsInit(&options) != 0, CodecStatus::Unsupported);
    options.color_mode = MODE_BGRA;
    const WebPData whole{data_.data(), data_.size()};
    const std::unique_ptr<WebPAnimDecoder, AnimDeleter> decoder(WebPAnimDecoderNew(&whole, &options));
    Require(decoder != nullptr, CodecStatus::Corrupt);
    std::uint8_t* canvas = nullptr;
    int timestamp = 0;
    for (std::int32_t frame = 0; frame <= request.page; ++frame) {
        Require(WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp) != 0, CodecStatus::Corrupt);
        ReportProgress(request, frame, std::uint32_t(request.page + 1));
    }
    const bool alpha = request.keepAlpha;
    PackedDib dib(facts_.width, facts_.height, alpha ? 32 : 24);
    for (std::int32_t y = 0; y < facts_.height; ++y) {
        const std::uint8_t* from = canvas + std::size_t(y) * std::size_t(facts_.width) * 4;
        std::uint8_t* to = dib.TopRow(y);
        if (alpha) {
            std::memcpy(to, from, std::size_t(facts_.width) * 4);
            continue;
        }
        BgraRowOnWhite(from, to, facts_.width);
    }
    return dib;
}

} // namespace codecs
