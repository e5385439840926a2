#pragma once
// JPEG over libjpeg-turbo from 24-bit BGR or 8-bit grey, with the metadata
// blocks written as the markers readers expect (EXIF and XMP in APP1, the ICC
// profile in APP2 chunks, IPTC in an APP13 Photoshop block, the comment in COM).

#include "plugins/modules/codecs/MetadataBlocks.h"
#include "plugins/modules/codecs/encode/EncodeSource.h"

#include <vector>

namespace codecs {

struct JpegSettings {
    int quality = 90;
    int subsampling = 2;         // 0 4:4:4, 1 4:2:2, 2 4:2:0
    bool optimiseCoding = false; // computed Huffman tables
    int dctMethod = 0;           // 0 accurate integer, 1 fast integer, 2 floating point
};

std::vector<std::uint8_t> EncodeJpeg(const EncodeSource& source, const JpegSettings& settings,
                                     const MetadataBlocks& metadata);

} // namespace codecs
