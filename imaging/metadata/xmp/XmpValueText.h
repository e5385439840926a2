#pragma once
// How EXIF text crosses into XMP and back. EXIF text is in the legacy code
// page (CodePage.h), XMP is UTF-8; plain 7-bit text passes unchanged.

#include "imaging/metadata/exif/ExifEntry.h"

#include <string>
#include <string_view>

namespace metadata {

std::string ExifTextToXmp(std::string_view exifText);
std::string XmpTextToExif(std::string_view xmpText);

// The entry's display text in the legacy code page, cut to maxBytes bytes at a
// character boundary; empty when it has none.
std::string ExifDisplayTextForXmp(const ExifMetadataItem& entry, std::size_t maxBytes);

} // namespace metadata
