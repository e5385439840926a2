// The formats of the standard-formats module's encoder half.

#include "plugins/modules/codecs/encode/BmpEncoder.h"
#include "plugins/modules/codecs/encode/JpegEncoder.h"
#include "plugins/modules/codecs/encode/PngEncoder.h"
#include "plugins/modules/codecs/encode/TiffWriter.h"
#include "plugins/modules/codecs/encode/WebpEncoder.h"
#include "plugins/modules/common/EncoderModule.h"
#include "plugins/modules/qelstd/StandardEncoderSettings.h"
#include "plugins/modules/qelstd/StandardKinds.h"

#include <iterator>

namespace modules {

namespace {

using codecs::EncodeSource;
using codecs::MetadataBlocks;

void JpegDefaults(void* block)
{
    // The values the host's own thumbnail writer passes, at a higher quality.
    const IEP_JpegSettings settings{{sizeof(IEP_JpegSettings), 0}, 90, IEP_JPEG_SUBSAMPLING_420, 1, 85,
                                    IEP_JPEG_DCT_ACCURATE, {0, 0}};
    std::memcpy(block, &settings, sizeof settings);
}

std::vector<std::uint8_t> EncodeJpeg(const EncodeSource& source, const void* block, const MetadataBlocks& metadata)
{
    const auto settings = SettingsOr<IEP_JpegSettings>(block, JpegDefaults);
    return codecs::EncodeJpeg(source,
                              {int(settings.quality), int(settings.subsampling), settings.optimiseCoding != 0,
                               int(settings.dctMethod)},
                              metadata);
}

void PngDefaults(void* block)
{
    const IEP_PngSettings settings{{sizeof(IEP_PngSettings), 0}, 6};
    std::memcpy(block, &settings, sizeof settings);
}

std::vector<std::uint8_t> EncodePng(const EncodeSource& source, const void* block, const MetadataBlocks& metadata)
{
    return codecs::EncodePng(source, int(SettingsOr<IEP_PngSettings>(block, PngDefaults).compressionLevel), metadata);
}

void TiffDefaults(void* block)
{
    const StandardTiffSettings settings{{sizeof(StandardTiffSettings), 0}, 1};
    std::memcpy(block, &settings, sizeof settings);
}

codecs::TiffCompression TiffCompressionOf(const void* block)
{
    const std::uint32_t compression = SettingsOr<StandardTiffSettings>(block, TiffDefaults).compression;
    codecs::Require(compression <= 2, codecs::CodecStatus::BadRequest);
    return codecs::TiffCompression(compression);
}

class TiffPages : public PageSequence {
public:
    void Add(const EncodeSource& source, const void* settings) override
    {
        writer_.AddPage(source, TiffCompressionOf(settings), {});
    }
    std::vector<std::uint8_t> Finish() override { return writer_.Finish(); }

private:
    codecs::TiffWriter writer_;
};

std::vector<std::uint8_t> EncodeTiff(const EncodeSource& source, const void* block, const MetadataBlocks& metadata)
{
    codecs::TiffWriter writer;
    writer.AddPage(source, TiffCompressionOf(block), metadata);
    return writer.Finish();
}

std::unique_ptr<PageSequence> StartTiffPages()
{
    return std::make_unique<TiffPages>();
}

void WebpDefaults(void* block)
{
    const StandardWebpSettings settings{{sizeof(StandardWebpSettings), 0}, 85, 0};
    std::memcpy(block, &settings, sizeof settings);
}

std::vector<std::uint8_t> EncodeWebp(const EncodeSource& source, const void* block, const MetadataBlocks& metadata)
{
    const auto settings = SettingsOr<StandardWebpSettings>(block, WebpDefaults);
    return codecs::EncodeWebp(source, {int(settings.quality), settings.lossless != 0}, metadata);
}

std::vector<std::uint8_t> EncodeBmp(const EncodeSource& source, const void*, const MetadataBlocks&)
{
    return codecs::EncodeBmp(source);
}

const std::int32_t JpegPixels[] = {APL_PIXELS_BGR24, APL_PIXELS_GREY8};
const std::int32_t PngPixels[] = {APL_PIXELS_BGR24,    APL_PIXELS_BGRA32,   APL_PIXELS_GREY8,
                                  APL_PIXELS_PALETTE8, APL_PIXELS_PALETTE4, APL_PIXELS_PALETTE1};
const std::int32_t TiffPixels[] = {APL_PIXELS_BGR24, APL_PIXELS_BGRA32, APL_PIXELS_GREY8, APL_PIXELS_PALETTE8,
                                   APL_PIXELS_GREY1};
const std::int32_t WebpPixels[] = {APL_PIXELS_BGR24, APL_PIXELS_BGRA32};
const std::int32_t BmpPixels[] = {APL_PIXELS_BGR24,    APL_PIXELS_BGRA32,   APL_PIXELS_PALETTE8,
                                  APL_PIXELS_PALETTE4, APL_PIXELS_PALETTE1, APL_PIXELS_BGR555};

IEP_FormatInfo Records[] = {
    {0, APL_FORMAT_ID('J', 'P', 'G', 0), "JPEG pictures", "JPEG", "jpg"},
    {0, APL_FORMAT_ID('P', 'N', 'G', 0), "PNG pictures", "PNG", "png"},
    {IEP_CAP_MULTI_PAGE, APL_FORMAT_ID('T', 'I', 'F', 'F'), "TIFF pictures", "TIFF", "tif"},
    {0, APL_FORMAT_ID('W', 'E', 'B', 'P'), "WebP pictures", "WEBP", "webp"},
    {0, APL_FORMAT_ID('B', 'M', 'P', 0), "Windows bitmaps", "BMP", "bmp"},
};

const EncoderFormat Formats[] = {
    {sizeof(IEP_JpegSettings), JpegDefaults, JpegPixels, EncodeJpeg, nullptr, JpegKinds},
    {sizeof(IEP_PngSettings), PngDefaults, PngPixels, EncodePng, nullptr, PngKinds},
    {sizeof(StandardTiffSettings), TiffDefaults, TiffPixels, EncodeTiff, StartTiffPages, TiffKinds},
    {sizeof(StandardWebpSettings), WebpDefaults, WebpPixels, EncodeWebp, nullptr, WebpKinds},
    {0, nullptr, BmpPixels, EncodeBmp, nullptr, {}},
};

static_assert(std::size(Records) == std::size(Formats));

} // namespace

const EncoderModule& ThisEncoderModule()
{
    static const EncoderModule module{"Standard formats", Records, Formats};
    return module;
}

} // namespace modules
