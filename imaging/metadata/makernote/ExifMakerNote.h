#pragma once
// The maker note of an EXIF table decoded into rows, with the table's own
// Make and Model telling whose note it is.

#include "imaging/metadata/exif/ExifMetadata.h"
#include "imaging/metadata/makernote/MakerNoteDecoder.h"

namespace metadata {

// `options` supplies the module, byte order, offset base and keep flag; the
// note, make and model come from the table. False without a MakerNote and a
// Make, or when the note gives no row.
bool DecodeExifMakerNote(const ExifMetadata& exif, MakerNoteRows& rows, MakerNoteRequest options = {},
                         int* makerCode = nullptr, std::vector<BYTE>* condensed = nullptr);

} // namespace metadata
