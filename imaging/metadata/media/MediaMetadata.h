#pragma once
// Audio and video properties delivered by decoders (tags 0xF000 and above),
// held in the same entry form as EXIF.

#include "imaging/metadata/exif/ExifEntry.h"
#include "imaging/metadata/model/EntryTable.h"
#include "imaging/metadata/text/ResourceText.h"

namespace metadata {

class MediaMetadataItem : public ExifMetadataItem {
public:
    using ExifMetadataItem::ExifMetadataItem;

    static MediaMetadataItem* ConstructCopy(const MediaMetadataItem& source);

    // Tag 0xF000 only: the value's low 32 bits in decimal.
    bool GetRawText(std::u16string& out) const;
};

class MediaMetadata : public EntryTable<MediaMetadataItem> {
public:
    using EntryTable::EntryTable;
};

// Display text; a null module means the language module.
bool FormatMediaValue(const MediaMetadataItem& entry, std::u16string& out, std::size_t capacity,
                      const TextModule* module);

namespace Media {
// Sets the entry's value from text a user typed; byteLength is the size of the
// text in bytes (UTF-16), as the editors pass it.
bool FormatFromText(MediaMetadataItem& entry, std::u16string_view text, std::size_t byteLength);
} // namespace Media

} // namespace metadata
