#pragma once
// Sony maker-note tags with their camera and lens names.

#include "imaging/metadata/makernote/MakerNoteDecoder.h"

#include <optional>

namespace metadata {

class SonyMakerNoteFormatter : public MakerNoteFormatter {
public:
    void AppendRows(const ExifMetadataItem& entry, const MakerNoteContext& context,
                    MakerNoteRows& rows) const override;
};

std::optional<std::u16string_view> SonyLensName(DWORD id);
std::optional<std::u16string_view> SonyModelName(WORD id);

} // namespace metadata
