#pragma once
// The metadata segments of a JPEG file, read by walking its markers up to the
// first scan: EXIF and XMP (APP1), the ICC profile (APP2, in chunks), IPTC
// (APP13 Photoshop resources) and the comment (COM).

#include "plugins/modules/codecs/MetadataBlocks.h"

#include <span>

namespace codecs {

inline bool IsJpeg(std::span<const std::uint8_t> data)
{
    return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

MetadataBlocks ReadJpegMetadata(std::span<const std::uint8_t> data);

} // namespace codecs
