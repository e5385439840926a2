// The formats of the RAW module: DNG, a record per maker whose files are
// common, and every other camera raw format LibRaw knows under the generic
// raw record ('CR2', which the host names for raw files).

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

template <codecs::RawMaker Maker>
bool MadeBy(std::span<const std::uint8_t> data)
{
    return codecs::MayBeRaw(data) && !codecs::IsDng(data) && codecs::RawMakerOf(data) == Maker;
}

bool AnyRaw(std::span<const std::uint8_t> data)
{
    return codecs::MayBeRaw(data);
}

using codecs::RawMaker;

IDP_FormatInfo Records[] = {
    {IDP_CAP_RAW, APL_FORMAT_ID('D', 'N', 'G', 0), "Digital negatives", "DNG", "dng\0", {}, NoTint, 0, nullptr},
    {IDP_CAP_RAW, APL_FORMAT_ID('N', 'E', 'F', 0), "Nikon raw pictures", "NEF", "nef\0nrw\0", {}, NoTint, 0, nullptr},
    {IDP_CAP_RAW, APL_FORMAT_ID('A', 'R', 'W', 0), "Sony raw pictures", "ARW", "arw\0srf\0sr2\0", {}, NoTint, 0,
     nullptr},
    {IDP_CAP_RAW, APL_FORMAT_ID('O', 'R', 'F', 0), "Olympus raw pictures", "ORF", "orf\0", {}, NoTint, 0, nullptr},
    {IDP_CAP_RAW, APL_FORMAT_ID('R', 'W', '2', 0), "Panasonic raw pictures", "RW2", "rw2\0rwl\0", {}, NoTint, 0,
     nullptr},
    {IDP_CAP_RAW, APL_FORMAT_ID('R', 'A', 'F', 0), "Fujifilm raw pictures", "RAF", "raf\0", {}, NoTint, 0, nullptr},
    {IDP_CAP_RAW, APL_FORMAT_ID('P', 'E', 'F', 0), "Pentax raw pictures", "PEF", "pef\0", {}, NoTint, 0, nullptr},
    {IDP_CAP_RAW, APL_FORMAT_ID('S', 'R', 'W', 0), "Samsung raw pictures", "SRW", "srw\0", {}, NoTint, 0, nullptr},
    {IDP_CAP_RAW, APL_FORMAT_ID('C', 'R', '2', 0), "Camera raw pictures", "RAW",
     "cr2\0cr3\0crw\0" "3fr\0iiq\0erf\0kdc\0dcr\0mrw\0mos\0x3f\0", {}, NoTint, 0, nullptr},
};

const DecoderFormat Formats[] = {
    {codecs::IsDng, Open<codecs::RawDecoder>, {}},
    {MadeBy<RawMaker::Nikon>, Open<codecs::RawDecoder>, {}},
    {MadeBy<RawMaker::Sony>, Open<codecs::RawDecoder>, {}},
    {MadeBy<RawMaker::Olympus>, Open<codecs::RawDecoder>, {}},
    {MadeBy<RawMaker::Panasonic>, Open<codecs::RawDecoder>, {}},
    {MadeBy<RawMaker::Fujifilm>, Open<codecs::RawDecoder>, {}},
    {MadeBy<RawMaker::Pentax>, Open<codecs::RawDecoder>, {}},
    {MadeBy<RawMaker::Samsung>, Open<codecs::RawDecoder>, {}},
    {AnyRaw, Open<codecs::RawDecoder>, {}},
};

static_assert(std::size(Records) == std::size(Formats));

} // namespace

const DecoderModule& ThisDecoderModule()
{
    static const DecoderModule module{"RAW Plug-in", Records, Formats};
    return module;
}

} // namespace modules
