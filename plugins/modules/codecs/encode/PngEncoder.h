#pragma once
// PNG over libpng from 24-bit BGR, 32-bit BGRA, 8-bit grey or palette
// pictures (1, 4, 8 bits), with the ICC profile (iCCP), EXIF (eXIf), XMP
// (iTXt "XML:com.adobe.xmp") and the comment (tEXt "Comment").

#include "plugins/modules/codecs/MetadataBlocks.h"
#include "plugins/modules/codecs/encode/EncodeSource.h"

#include <vector>

namespace codecs {

// compressionLevel 0 (none) to 9 (smallest).
std::vector<std::uint8_t> EncodePng(const EncodeSource& source, int compressionLevel, const MetadataBlocks& metadata);

} // namespace codecs
