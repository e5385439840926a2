#pragma once
// The camera-settings records of Sony maker-note tags 0x0114 and 0x0010.
// Their layout changed between camera generations, so the exact model text
// chooses it; an unknown model gives no rows.

#include "imaging/metadata/makernote/MakerNoteDecoder.h"

namespace metadata {

void DecodeSonyCameraSettings(const ExifMetadataItem& entry, std::u16string_view model, const TextModule* module,
                              MakerNoteRows& rows);
void DecodeSonyTag0010(const ExifMetadataItem& entry, std::u16string_view model, const TextModule* module,
                       MakerNoteRows& rows);

} // namespace metadata
