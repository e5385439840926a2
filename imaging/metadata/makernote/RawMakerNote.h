#pragma once
// Maker notes that raw files keep in a private data block (EXIF tag 50740)
// instead of the EXIF maker note: found, split out with their byte order and
// original offset, and decoded. Blocks come from picture files and are
// untrusted: every count is checked against the block.

#include "imaging/metadata/exif/ExifMetadata.h"
#include "imaging/metadata/makernote/MakerNoteDecoder.h"
#include "imaging/metadata/model/MetadataInterfaces.h"

#include <optional>
#include <vector>

namespace metadata {

// Opens a JPEG held in memory as a picture and hands back its metadata list
// (the caller releases it), or null when it cannot be opened. The picture
// layer provides it; tests provide their own.
class EmbeddedPictureOpener {
public:
    virtual ~EmbeddedPictureOpener() = default;
    virtual MD_MetadataList* OpenMetadata(const BYTE* data, std::size_t length, std::u16string_view name) const = 0;
};

struct PrivateNote {
    std::vector<BYTE> note; // with "AOC" and NUL in front for Pentax-style notes
    int byteOrder = LITTLE_ENDIAN_ORDER;
    std::int64_t offsetBase = 0;
};

// "Adobe" NUL "MakN": the note with its byte order and original offset.
std::optional<PrivateNote> ParseMakNBlock(const BYTE* block, std::size_t length);
// "PENTAX " NUL and "SAMSUNG" NUL blocks: the note after the 8-byte prefix.
std::optional<PrivateNote> SplitPentaxPrivateData(const BYTE* block, std::size_t length);
// The value bytes of entry 46 (an embedded JPEG) of a "Pano" or "CRW " block.
std::optional<std::pair<const BYTE*, std::size_t>> FindEmbeddedJpegBlock(const BYTE* block, std::size_t length);
// Any "Adobe" block: MakN directly, Pano and CRW through their embedded JPEG.
std::optional<PrivateNote> SplitDngPrivateData(const BYTE* block, std::size_t length,
                                               const EmbeddedPictureOpener* opener);

// Decodes the private maker note of the table's picture. `outBlock` receives
// the catalogue form: int32 byte order, int32 offset base, then the note (the
// condensed note with base 0 when one was built).
bool ExtractDngMakerNote(const ExifMetadata& exif, MakerNoteRows& rows, const TextModule* module, int* makerCode,
                         std::vector<BYTE>* outBlock, const EmbeddedPictureOpener* opener);

} // namespace metadata
