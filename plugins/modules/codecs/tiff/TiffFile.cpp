#include "plugins/modules/codecs/tiff/TiffFile.h"

#include "plugins/modules/codecs/CodecError.h"

namespace codecs {

TiffFile::TiffFile(std::span<const std::uint8_t> data) : memory_(data)
{
    tiff_ = memory_.Open("rm");
    Require(tiff_ != nullptr, CodecStatus::Corrupt);
}

TiffFile::~TiffFile()
{
    TIFFClose(tiff_);
}

} // namespace codecs
