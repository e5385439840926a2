#pragma once
// Samsung maker notes (those without the Pentax-style "AOC" header).

#include "imaging/metadata/makernote/MakerNoteDecoder.h"

namespace metadata {

class SamsungMakerNoteFormatter : public MakerNoteFormatter {
public:
    void AppendRows(const ExifMetadataItem& entry, const MakerNoteContext& context,
                    MakerNoteRows& rows) const override;
};

} // namespace metadata
