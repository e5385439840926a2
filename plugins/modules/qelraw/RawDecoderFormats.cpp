// The formats of the RAW module: DNG, and every other camera raw format
// LibRaw knows under one record (per-maker records are not split out yet).

#include "plugins/host/contract/AplVersionNote.h"
#include "plugins/modules/codecs/raw/RawDecoder.h"
#include "plugins/modules/common/DecoderModule.h"

#include <iterator>

APL_VERSION_NOTE(1, 0, 0, 0, 1, 0, 0, 0,
                 "CompanyName=Qel Systems\0ProductName=Vantix Korvane\0FileDescription=RAW Plug-in\0"
                 "FileVersion=1.0.0.0\0");

namespace modules {

namespace {

constexpr std::uint32_t NoTint = 0xFFFFFFFFu;

IDP_FormatInfo Records[] = {
    {IDP_CAP_RAW, APL_FORMAT_ID('D', 'N', 'G', 0), "Digital negatives", "DNG", "dng\0", {}, NoTint, 0, nullptr},
    {IDP_CAP_RAW, APL_FORMAT_ID('C', 'R', '2', 0), "Camera raw pictures", "RAW",
     "cr2\0cr3\0crw\0nef\0nrw\0arw\0srf\0sr2\0orf\0rw2\0raf\0pef\0srw\0rwl\0"
     "3fr\0iiq\0erf\0kdc\0dcr\0mrw\0mos\0x3f\0\0",
     {}, NoTint, 0, nullptr},
};

const DecoderFormat Formats[] = {
    {codecs::IsDng, Open<codecs::RawDecoder>, {}},
    {codecs::MayBeRaw, Open<codecs::RawDecoder>, {}},
};

static_assert(std::size(Records) == std::size(Formats));

} // namespace

const DecoderModule& ThisDecoderModule()
{
    static const DecoderModule module{"RAW Plug-in", Records, Formats};
    return module;
}

} // namespace modules
