// The format of the JPEG 2000 module.

#include "plugins/host/contract/AplVersionNote.h"
#include "plugins/modules/codecs/j2k/J2kDecoder.h"
#include "plugins/modules/common/DecoderModule.h"

#include <iterator>

APL_VERSION_NOTE(1, 0, 0, 0, 1, 0, 0, 0,
                 "CompanyName=Qel Systems\0ProductName=Vantix Korvane\0FileDescription=JPEG 2000 pictures\0"
                 "FileVersion=1.0.0.0\0");

namespace modules {

namespace {

const APL_Guid J2kKinds[] = {APL_KIND_ICC_PROFILE};

IDP_FormatInfo Records[] = {
    {0, APL_FORMAT_ID('J', 'P', '2', 0), "JPEG 2000 pictures", "JP2", "jp2\0j2k\0j2c\0jpf\0", {}, 0xFFFFFFFFu, 0,
     nullptr},
};

const DecoderFormat Formats[] = {
    {codecs::IsJ2k, Open<codecs::J2kDecoder>, J2kKinds},
};

static_assert(std::size(Records) == std::size(Formats));

} // namespace

const DecoderModule& ThisDecoderModule()
{
    static const DecoderModule module{"JPEG 2000 pictures", Records, Formats};
    return module;
}

} // namespace modules
