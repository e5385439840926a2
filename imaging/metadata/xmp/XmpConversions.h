#pragma once
// Value conversions of the picture document's XMP mapping. Unlike sidecars,
// this mapping keeps clock times as they stand: it never shifts a time into
// the machine's zone or into UTC.

#include "imaging/metadata/exif/ExifEntry.h"
#include "imaging/metadata/iptc/IptcMetadata.h"
#include "imaging/metadata/xmp/XmpDocument.h"
#include "imaging/metadata/xmp/XmpMapTables.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace metadata {

// The IPTC text forms held in vantix:ReleaseDate (CCYYMMDD) and
// vantix:ReleaseTime (HHMMSS+HHMM); false unless the text is strictly so.
bool ParseIptcDateTimeText(DWORD key, std::string_view text, SYSTEMTIME& out, int& zoneMinutes, bool& hasZone);

// The IPTC text of a date or time dataset from an XMP date. A time without
// zone keeps the zone of the existing item. nullopt when not convertible (a
// date without time is not).
std::optional<std::string> XmpDateToIptc(const IptcMetadataItem* existing, DWORD key, std::string_view text);

// "YYYY:MM:DD HH:MM:SS" (or "YYYY:MM:DD") of the clock time written; the
// fraction goes to subSeconds. Returns whether the text had a time part.
bool XmpDateToExif(std::string_view text, bool dateOnly, std::string& out, std::string* subSeconds);

// Sets an entry (tag and type already set) from a row's text or list; false
// when nothing was set.
bool ParseExifValueFromXmp(ExifMetadataItem& item, const XmpRowValue& value);

// Writers of one EXIF entry into one property. Where the entry has no value
// the property is deleted, so the XMP never keeps a value the EXIF lost.
void WriteExifDateToXmp(const ExifMetadataItem& item, const ExifMetadataItem* subSeconds, int oldZone,
                        bool oldHasZone, const char* ns, const char* path, XmpDocument& xmp);
void WriteExifGpsCoordinateToXmp(const ExifMetadataItem& item, const ExifMetadataItem* reference, const char* ns,
                                 const char* path, XmpDocument& xmp);
void WriteExifFlashToXmp(const ExifMetadataItem& item, XmpDocument& xmp);
void WriteExifVersionToXmp(const ExifMetadataItem& item, const char* ns, const char* path, XmpDocument& xmp);
void WriteExifNumberToXmp(const ExifMetadataItem& item, const char* ns, const char* path, XmpDocument& xmp);
void WriteExifNumberListToXmp(const ExifMetadataItem& item, const char* ns, const char* path, XmpDocument& xmp);
void WriteExifTextToXmp(const ExifMetadataItem& item, const char* ns, const char* path, bool altLang,
                        XmpDocument& xmp);
void WriteExifArtistToXmp(const ExifMetadataItem& item, const char* ns, const char* path, XmpDocument& xmp);

// The non-empty texts joined; nullopt when there is none.
std::optional<std::string> JoinStrings(const std::vector<std::string_view>& texts, std::string_view separator);

// xmp:Rating as stored in the own field: below 1 is 0, above 5 is 5.
std::string ClampRating(std::string_view text);

} // namespace metadata
