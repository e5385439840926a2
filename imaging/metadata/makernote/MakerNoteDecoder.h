#pragma once
// Finds whose maker note a block is, reads its directory, hands each entry to
// that maker's formatter and, when asked, builds the condensed note.

#include "imaging/metadata/exif/ExifMetadata.h"
#include "imaging/metadata/makernote/MakerNoteReader.h"
#include "imaging/metadata/text/ResourceText.h"

#include <string>
#include <vector>

namespace metadata {

enum MakerCode : int {
    MAKER_CANON = 13,
    MAKER_CASIO = 14,
    MAKER_OLYMPUS = 15,
    MAKER_NIKON = 16,
    MAKER_FUJIFILM = 17,
    MAKER_MINOLTA = 18,
    MAKER_PENTAX = 19,
    MAKER_SONY = 20,
    MAKER_PANASONIC = 21,
    MAKER_SAMSUNG = 22,
    MAKER_EPSON = 23,
};

struct MakerNoteRows {
    std::vector<std::u16string> labels;
    std::vector<std::u16string> values;
    void Append(std::u16string label, std::u16string value)
    {
        labels.push_back(std::move(label));
        values.push_back(std::move(value));
    }
};

// What a formatter knows about the note it formats.
struct MakerNoteContext {
    const ExifMetadata* exif;
    std::u16string_view model;
    const TextModule* module;
    int byteOrder;
    int version; // Nikon: 1 or 2
};

// One maker's formatter: appends the rows of one entry.
class MakerNoteFormatter {
public:
    virtual ~MakerNoteFormatter() = default;
    virtual void AppendRows(const ExifMetadataItem& entry, const MakerNoteContext& context,
                            MakerNoteRows& rows) const = 0;
};

// Installs the formatter of a maker; makers without one produce no rows.
void SetMakerNoteFormatter(int makerCode, std::shared_ptr<const MakerNoteFormatter> formatter);

struct MakerNoteRequest {
    const ExifMetadata* exif = nullptr;
    const BYTE* note = nullptr;
    std::size_t length = 0;
    std::u16string_view make;
    std::u16string_view model;
    std::int64_t offsetBase = 0;
    int byteOrder = LITTLE_ENDIAN_ORDER;
    const TextModule* module = nullptr;
    bool keep = false;
};

// True when rows holds at least one label. makerCode (when given) receives the
// maker whose directory was read; condensed receives the condensed note when keep is set.
bool DecodeMakerNote(const MakerNoteRequest& request, MakerNoteRows& rows, int* makerCode,
                     std::vector<BYTE>* condensed);

} // namespace metadata
