#pragma once
// TIFF over libtiff into memory, one page after the other: 24-bit BGR and
// 32-bit BGRA become RGB(A) strips, 8-bit grey stays grey, palette pictures
// keep their colour map. The first page carries the ICC profile, the XMP
// packet and the IPTC datasets (in a Photoshop resource block).

#include "plugins/modules/codecs/MetadataBlocks.h"
#include "plugins/modules/codecs/encode/EncodeSource.h"
#include "plugins/modules/codecs/tiff/TiffMemory.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace codecs {

enum class TiffCompression : std::uint32_t { None = 0, Lzw = 1, Deflate = 2 };

class TiffWriter {
public:
    TiffWriter();
    ~TiffWriter();
    TiffWriter(const TiffWriter&) = delete;
    TiffWriter& operator=(const TiffWriter&) = delete;

    void AddPage(const EncodeSource& source, TiffCompression compression, const MetadataBlocks& metadata);
    // Closes the file and gives its bytes; no page may follow.
    std::vector<std::uint8_t> Finish();

private:
    std::unique_ptr<TiffMemory> memory_;
    TIFF* tiff_ = nullptr;
    int pages_ = 0;
};

} // namespace codecs
