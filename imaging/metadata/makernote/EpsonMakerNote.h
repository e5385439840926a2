#pragma once
// Epson maker notes: some entries give several rows, so the formatter walks
// each entry itself instead of using a label and value table.

#include "imaging/metadata/makernote/MakerNoteDecoder.h"

namespace metadata {

class EpsonMakerNoteFormatter : public MakerNoteFormatter {
public:
    void AppendRows(const ExifMetadataItem& entry, const MakerNoteContext& context,
                    MakerNoteRows& rows) const override;
};

} // namespace metadata
