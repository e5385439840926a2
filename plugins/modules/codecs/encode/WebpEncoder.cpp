#include "plugins/modules/codecs/encode/WebpEncoder.h"

#include "plugins/modules/codecs/CodecError.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <memory>

namespace codecs {

namespace {

struct PictureDeleter {
    void operator()(WebPPicture* picture) const { WebPPictureFree(picture); }
};
struct MuxDeleter {
    void operator()(WebPMux* mux) const { WebPMuxDelete(mux); }
};

// The source's rows, top first and packed, as libwebp imports them.
std::vector<std::uint8_t> PackedRows(const EncodeSource& source, int bytes)
{
    std::vector<std::uint8_t> rows(std::size_t(source.Width()) * std::size_t(source.Height()) * std::size_t(bytes));
    for (std::int32_t y = 0; y < source.Height(); ++y)
        std::copy_n(source.TopRow(y), std::size_t(source.Width()) * std::size_t(bytes),
                    rows.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(source.Width()) * std::size_t(bytes)));
    return rows;
}

std::vector<std::uint8_t> Compress(const EncodeSource& source, const WebpSettings& settings)
{
    WebPConfig config;
    Require(WebPConfigInit(&config) != 0, CodecStatus::Unsupported);
    config.quality = float(std::clamp(settings.quality, 0, 100));
    config.lossless = settings.lossless ? 1 : 0;
    config.exact = settings.lossless ? 1 : 0; // keep the colours under clear pixels
    WebPPicture picture;
    Require(WebPPictureInit(&picture) != 0, CodecStatus::Unsupported);
    std::unique_ptr<WebPPicture, PictureDeleter> owner(&picture);
    picture.use_argb = settings.lossless ? 1 : 0;
    picture.width = source.Width();
    picture.height = source.Height();
    const int bytes = source.Bits() / 8;
    const std::vector<std::uint8_t> rows = PackedRows(source, bytes);
    const int stride = source.Width() * bytes;
    const int imported = bytes == 4 ? WebPPictureImportBGRA(&picture, rows.data(), stride)
                                    : WebPPictureImportBGR(&picture, rows.data(), stride);
    Require(imported != 0, CodecStatus::OutOfMemory);
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    const bool encoded = WebPEncode(&config, &picture) != 0;
    std::vector<std::uint8_t> output(writer.mem, writer.mem + writer.size);
    WebPMemoryWriterClear(&writer);
    Require(encoded, picture.error_code == VP8_ENC_ERROR_OUT_OF_MEMORY ? CodecStatus::OutOfMemory
                                                                       : CodecStatus::BadRequest);
    return output;
}

void SetChunk(WebPMux* mux, const char* fourcc, const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    const WebPData chunk{data, size};
    Require(WebPMuxSetChunk(mux, fourcc, &chunk, 1) == WEBP_MUX_OK, CodecStatus::OutOfMemory);
}

} // namespace

std::vector<std::uint8_t> EncodeWebp(const EncodeSource& source, const WebpSettings& settings,
                                     const MetadataBlocks& metadata)
{
    Require(source.Bits() == 24 || source.Bits() == 32, CodecStatus::Unsupported);
    std::vector<std::uint8_t> image = Compress(source, settings);
    if (metadata.icc.empty() && metadata.exif.empty() && metadata.xmp.empty())
        return image;
    const WebPData bitstream{image.data(), image.size()};
    const std::unique_ptr<WebPMux, MuxDeleter> mux(WebPMuxCreate(&bitstream, 1));
    Require(mux != nullptr, CodecStatus::OutOfMemory);
    SetChunk(mux.get(), "ICCP", metadata.icc.data(), metadata.icc.size());
    SetChunk(mux.get(), "EXIF", metadata.exif.data(), metadata.exif.size());
    SetChunk(mux.get(), "XMP ", reinterpret_cast<const std::uint8_t*>(metadata.xmp.data()), metadata.xmp.size());
    WebPData assembled;
    WebPDataInit(&assembled);
    Require(WebPMuxAssemble(mux.get(), &assembled) == WEBP_MUX_OK, CodecStatus::OutOfMemory);
    std::vector<std::uint8_t> output(assembled.bytes, assembled.bytes + assembled.size);
    WebPDataClear(&assembled);
    return output;
}

} // namespace codecs
