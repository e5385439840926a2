#pragma once
// Canon maker notes: single values, and the camera-settings (tag 1) and
// shot-information (tag 4) arrays of 16-bit fields.

#include "imaging/metadata/makernote/MakerNoteDecoder.h"

#include <optional>

namespace metadata {

class CanonMakerNoteFormatter : public MakerNoteFormatter {
public:
    void AppendRows(const ExifMetadataItem& entry, const MakerNoteContext& context,
                    MakerNoteRows& rows) const override;
};

// The fields of a tag-1 or tag-4 array, field 0 (the size) included. Canon
// wrote these arrays in either byte order; the size in field 0 tells which.
// nullopt when neither order gives a size the entry can hold.
std::optional<std::vector<WORD>> CanonFieldArray(const ExifMetadataItem& entry);

} // namespace metadata
