#pragma once
// Taking chosen fields, or whole kinds, out of a picture's metadata wherever
// they are stored: native EXIF, native IPTC and the XMP packet, twins included.

#include "imaging/metadata/exif/ExifMetadata.h"
#include "imaging/metadata/model/MetadataList.h"

#include <span>
#include <vector>

namespace metadata {

enum StripFlags : int { STRIP_EXIF = 1, STRIP_IPTC = 2, STRIP_OWN = 4 };

// A new list (the caller's reference) without the fields. EXIF fields come as
// a table whose items carry only tags. Tags that no mapping knows cannot be
// removed; they are left everywhere and listed in `notRemoved`.
CMetadataList* RemoveMetadataFields(MD_MetadataList* source, const ExifMetadata* exifFields,
                                    std::span<const DWORD> iptcKeys, std::span<const LONG> qelIds,
                                    std::vector<WORD>* notRemoved = nullptr);

// A new list without the kinds of the flags; the rest of the XMP stays.
CMetadataList* StripMetadataKinds(MD_MetadataList* source, int flags);

} // namespace metadata
