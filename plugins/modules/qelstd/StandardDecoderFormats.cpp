// The formats of the standard-formats module's decoder half.

#include "plugins/host/contract/AplVersionNote.h"
#include "plugins/modules/codecs/bmp/BmpDecoder.h"
#include "plugins/modules/codecs/gif/GifDecoder.h"
#include "plugins/modules/codecs/jpeg/JpegDecoder.h"
#include "plugins/modules/codecs/jpeg/JpegMarkers.h"
#include "plugins/modules/codecs/png/PngDecoder.h"
#include "plugins/modules/codecs/png/PngReader.h"
#include "plugins/modules/codecs/tiff/TiffDecoder.h"
#include "plugins/modules/codecs/webp/WebpDecoder.h"
#include "plugins/modules/common/DecoderModule.h"
#include "plugins/modules/qelstd/StandardKinds.h"

#include <iterator>

APL_VERSION_NOTE(1, 0, 0, 0, 1, 0, 0, 0,
                 "CompanyName=Qel Systems\0ProductName=Vantix Korvane\0FileDescription=Standard formats\0"
                 "FileVersion=1.0.0.0\0");

namespace modules {

namespace {

constexpr std::uint32_t NoTint = 0xFFFFFFFFu;

IDP_FormatInfo Records[] = {
    {0, APL_FORMAT_ID('J', 'P', 'G', 0), "JPEG pictures", "JPEG", "jpg\0jpeg\0jpe\0jfif\0", {}, NoTint, 0, nullptr},
    {0, APL_FORMAT_ID('P', 'N', 'G', 0), "PNG pictures", "PNG", "png\0", {}, NoTint, 0, nullptr},
    {0, APL_FORMAT_ID('T', 'I', 'F', 'F'), "TIFF pictures", "TIFF", "tif\0tiff\0", {}, NoTint, 0, nullptr},
    {0, APL_FORMAT_ID('W', 'E', 'B', 'P'), "WebP pictures", "WEBP", "webp\0", {}, NoTint, 0, nullptr},
    {0, APL_FORMAT_ID('G', 'I', 'F', 0), "GIF pictures", "GIF", "gif\0", {}, NoTint, 0, nullptr},
    {0, APL_FORMAT_ID('B', 'M', 'P', 0), "Windows bitmaps", "BMP", "bmp\0dib\0", {}, NoTint, 0, nullptr},
};

const DecoderFormat Formats[] = {
    {codecs::IsJpeg, Open<codecs::JpegDecoder>, JpegKinds},
    {codecs::IsPng, Open<codecs::PngDecoder>, PngKinds},
    {codecs::IsTiff, Open<codecs::TiffDecoder>, TiffKinds},
    {codecs::IsWebp, Open<codecs::WebpDecoder>, WebpKinds},
    {codecs::IsGif, Open<codecs::GifDecoder>, GifKinds},
    {codecs::IsBmp, Open<codecs::BmpDecoder>, {}},
};

static_assert(std::size(Records) == std::size(Formats));

} // namespace

const DecoderModule& ThisDecoderModule()
{
    static const DecoderModule module{"Standard formats", Records, Formats};
    return module;
}

} // namespace modules
