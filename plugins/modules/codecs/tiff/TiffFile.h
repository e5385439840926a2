#pragma once
// A libtiff handle reading bytes in memory (see TiffMemory).

#include "plugins/modules/codecs/tiff/TiffMemory.h"

namespace codecs {

class TiffFile {
public:
    // Throws CodecError(Corrupt) when libtiff cannot open the bytes.
    explicit TiffFile(std::span<const std::uint8_t> data);
    ~TiffFile();
    TiffFile(const TiffFile&) = delete;
    TiffFile& operator=(const TiffFile&) = delete;

    TIFF* Handle() const { return tiff_; }

private:
    TiffMemory memory_;
    TIFF* tiff_ = nullptr;
};

} // namespace codecs
