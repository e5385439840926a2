#pragma once
// The EXIF Flash value as the exif:Flash structure (Fired, Return, Mode,
// Function, RedEyeMode).

#include "imaging/metadata/exif/ExifEntry.h"
#include "imaging/metadata/xmp/XmpDocument.h"

#include <optional>

namespace metadata {

void WriteFlashStruct(XmpDocument& doc, const ExifMetadataItem& flash, int& count);
// The value the structure's fields give; nullopt when it has none of them.
std::optional<WORD> ReadXmpFlash(const XmpDocument& doc);
// Sets the Flash entry of the list (appended when missing) from the structure;
// missing fields add nothing to the value.
void ReadFlashStruct(const XmpDocument& doc, ExifMetadataItem*& list);

} // namespace metadata
