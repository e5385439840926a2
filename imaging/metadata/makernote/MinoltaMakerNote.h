#pragma once
// Minolta maker notes: the camera-settings records of tags 0x0001, 0x0003
// and 0x0F00, arrays of big-endian 32-bit fields.

#include "imaging/metadata/makernote/MakerNoteDecoder.h"

#include <optional>

namespace metadata {

class MinoltaMakerNoteFormatter : public MakerNoteFormatter {
public:
    void AppendRows(const ExifMetadataItem& entry, const MakerNoteContext& context,
                    MakerNoteRows& rows) const override;
};

std::optional<std::u16string> MinoltaSettingLabel(int index, const TextModule* module);
std::optional<std::u16string> MinoltaSettingText(int index, LONG value, const TextModule* module);

} // namespace metadata
