#pragma once
// Display texts of EXIF values, the plain values the catalogue stores for
// enumerated tags, and values set from text a user typed.

#include "imaging/metadata/exif/ExifEntry.h"
#include "imaging/metadata/text/ResourceText.h"

#include <string>

namespace metadata {

// `out` is cleared first; false when the text does not fit in capacity - 1
// characters or cannot be shown (out then holds what was written so far).
// A null module means the language module.
bool FormatExifValue(const ExifMetadataItem& entry, std::u16string& out, std::size_t capacity,
                     const TextModule* module);

// The values joined in the general form, with an optional prefix and suffix.
bool FormatExifGeneralValue(const ExifMetadataItem& entry, std::u16string& out, std::size_t capacity,
                            const TextModule* module, std::u16string_view prefix = {},
                            std::u16string_view suffix = {});

bool FormatExifRawValue(const ExifMetadataItem& entry, std::u16string& out, std::size_t capacity);

bool SetExifValueFromText(ExifMetadataItem& entry, const WCHAR* text, std::size_t byteLength);

} // namespace metadata
