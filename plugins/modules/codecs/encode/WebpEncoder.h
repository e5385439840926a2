#pragma once
// WebP over libwebp from 24-bit BGR or 32-bit BGRA, lossy or lossless, with
// the ICC profile, EXIF and XMP in their chunks.

#include "plugins/modules/codecs/MetadataBlocks.h"
#include "plugins/modules/codecs/encode/EncodeSource.h"

#include <vector>

namespace codecs {

struct WebpSettings {
    int quality = 85; // 0..100; for lossless the effort
    bool lossless = false;
};

std::vector<std::uint8_t> EncodeWebp(const EncodeSource& source, const WebpSettings& settings,
                                     const MetadataBlocks& metadata);

} // namespace codecs
