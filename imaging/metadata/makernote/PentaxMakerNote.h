#pragma once
// Pentax maker notes, and Samsung notes written in Pentax's layout.

#include "imaging/metadata/makernote/MakerNoteDecoder.h"

#include <optional>

namespace metadata {

class PentaxMakerNoteFormatter : public MakerNoteFormatter {
public:
    void AppendRows(const ExifMetadataItem& entry, const MakerNoteContext& context,
                    MakerNoteRows& rows) const override;
};

// The lens of a 16-bit key (series + 256 x number); nullopt for unknown keys.
std::optional<std::u16string_view> PentaxLensName(WORD key);

} // namespace metadata
