// The formats of the HEIF module: HEVC-coded HEIF and AVIF pictures.

#include "plugins/host/contract/AplVersionNote.h"
#include "plugins/modules/codecs/heif/HeifDecoder.h"
#include "plugins/modules/common/DecoderModule.h"

#include <iterator>

APL_VERSION_NOTE(1, 0, 0, 0, 1, 0, 0, 0,
                 "CompanyName=Qel Systems\0ProductName=Vantix Korvane\0FileDescription=HEIF and AVIF pictures\0"
                 "FileVersion=1.0.0.0\0");

namespace modules {

namespace {

constexpr std::uint32_t NoTint = 0xFFFFFFFFu;

const APL_Guid HeifKinds[] = {APL_KIND_EXIF, APL_KIND_XMP, APL_KIND_ICC_PROFILE};

IDP_FormatInfo Records[] = {
    {0, APL_FORMAT_ID('H', 'E', 'I', 'C'), "HEIF pictures", "HEIC", "heic\0heif\0hif\0", {}, NoTint, 0, nullptr},
    {0, APL_FORMAT_ID('A', 'V', 'I', 'F'), "AVIF pictures", "AVIF", "avif\0", {}, NoTint, 0, nullptr},
};

const DecoderFormat Formats[] = {
    {codecs::IsHeic, Open<codecs::HeifDecoder>, HeifKinds},
    {codecs::IsAvif, Open<codecs::HeifDecoder>, HeifKinds},
};

static_assert(std::size(Records) == std::size(Formats));

} // namespace

const DecoderModule& ThisDecoderModule()
{
    static const DecoderModule module{"HEIF and AVIF pictures", Records, Formats};
    return module;
}

} // namespace modules
