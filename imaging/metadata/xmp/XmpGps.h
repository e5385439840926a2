#pragma once
// GPS values in XMP: coordinates "D,M,S" + letter or "D,M.mmmmmmmmmmmm" +
// letter, and the version "a.b.c.d". Readers work on a linked EXIF list and
// append the entries they need at its end.

#include "imaging/metadata/exif/ExifEntry.h"
#include "imaging/metadata/xmp/XmpDocument.h"

#include <optional>
#include <string>
#include <string_view>

namespace metadata {

// The coordinate's text with its hemisphere letter, taken from the entry's
// fourth value or from its reference entry; nullopt for a zero denominator.
std::optional<std::string> FormatGpsCoordinateAsXmp(const ExifMetadataItem& coordinate,
                                                    const ExifMetadataItem* reference);
void WriteGpsCoordinate(XmpDocument& doc, const ExifMetadataItem& coordinate, ExifMetadataItem* list,
                        const char* ns, const char* path, int& count);

// The list forms link a coordinate entry even when its numbers do not scan
// (it then has no values); the item forms report whether values were set.
void SetGpsCoordinateFromXmp(ExifMetadataItem*& list, WORD tag, std::string_view text);
void SetGpsRefFromXmp(ExifMetadataItem*& list, WORD refTag, std::string_view text);
bool SetGpsCoordinateText(ExifMetadataItem& entry, std::string_view text);
bool SetGpsRefText(ExifMetadataItem& entry, std::string_view text);
bool SetGpsVersionText(ExifMetadataItem& entry, std::string_view text);

// Only a BYTE entry of four values has a version text.
std::optional<std::string> FormatGpsVersion(const ExifMetadataItem& entry);
void WriteGpsVersion(XmpDocument& doc, const ExifMetadataItem& entry, int& count);
// False (list unchanged) unless the text holds exactly four numbers.
bool SetGpsVersionFromXmp(ExifMetadataItem*& list, std::string_view text);

} // namespace metadata
