#pragma once
// Panasonic maker notes; two tags read differently by camera model.

#include "imaging/metadata/makernote/MakerNoteDecoder.h"

namespace metadata {

class PanasonicMakerNoteFormatter : public MakerNoteFormatter {
public:
    void AppendRows(const ExifMetadataItem& entry, const MakerNoteContext& context,
                    MakerNoteRows& rows) const override;
};

} // namespace metadata
