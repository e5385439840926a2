#pragma once
// Nikon maker notes of both versions: version 1 for notes that begin
// "Nikon", NUL, 1 and version 2 for every other Nikon note.

#include "imaging/metadata/makernote/MakerNoteDecoder.h"

#include <optional>

namespace metadata {

class NikonMakerNoteFormatter : public MakerNoteFormatter {
public:
    void AppendRows(const ExifMetadataItem& entry, const MakerNoteContext& context,
                    MakerNoteRows& rows) const override;

    static std::optional<std::u16string> Label(const ExifMetadataItem& entry, int version, const TextModule* module);
    static std::optional<std::u16string> Text(const ExifMetadataItem& entry, const MakerNoteContext& context);
};

} // namespace metadata
