#pragma once
// Dates in XMP: "YYYY-MM-DDTHH:MM:SS[.sub][+HH:MM|-HH:MM|Z]".
//
// Two zone conventions meet here. An offset is minutes east of UTC (+02:00 is
// +120), as IPTC times carry it. A bias is minutes to add to local time to
// get UTC (+02:00 is -120), as the date parser returns it.

#include "imaging/metadata/exif/ExifEntry.h"
#include "imaging/metadata/iptc/IptcMetadata.h"
#include "imaging/metadata/xmp/XmpDocument.h"

#include <optional>
#include <string>
#include <string_view>

namespace metadata {

// "YYYY-MM-DDTHH:MM:SS" from an EXIF date entry; nullopt unless it is ASCII of
// at least 20 bytes holding the six numbers.
std::optional<std::string> FormatExifDateAsXmp(const ExifMetadataItem* entry);

// The machine's offset from UTC in force at that local date and time (summer
// time included); nullopt when the machine runs on UTC, which XMP writes "Z".
std::optional<int> MachineZoneOffset(const SYSTEMTIME& local);

// "+05:30", "-08:00", or "Z" without an offset.
std::string FormatXmpZone(std::optional<int> offsetMinutes);

// Sets date + "." + sub-seconds + the machine zone as a simple property; an
// empty date writes nothing.
void WriteExifDateTime(XmpDocument& doc, const char* ns, const char* path, std::string_view date,
                       std::string_view subSeconds, int& count);

// A parsed XMP date. Fields the text lacks are 0; "fraction" holds 1 to 3
// digits as written (".5" is 5). "Z" gives offset 0 without hasZone.
struct XmpDateTime {
    WORD year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, fraction = 0;
    bool hasTime = false; // text follows the "T"
    int zoneMinutes = 0;  // offset east of UTC
    bool hasZone = false; // sign, hours, ":" and two digits of minutes were read
};

// Success when year, month and day parsed; the time stops quietly at the first
// irregular character.
bool ParseXmpDateText(std::string_view text, XmpDateTime& out);

// The same grammar with the bias convention; milliseconds hold the fraction.
bool ParseXmpDate(std::string_view text, SYSTEMTIME& out, int& bias);
void ParseXmpTime(std::string_view afterT, SYSTEMTIME& out, int& bias);
// From the sign: "+05:30" is -330.
int ParseXmpZone(std::string_view fromSign);

// photoshop:DateCreated (2:55/2:60) or, for the digital pair, xmp:CreateDate
// (2:62/2:63), in UTC. Nothing without a date of a non-zero year.
void WriteIptcDateTimeAsXmp(XmpDocument& doc, const IptcMetadataItem* date, const IptcMetadataItem* time,
                            bool digital, int& count);

// exif:GPSTimeStamp in UTC from the time stamp and the first parsable of the
// GPS date, DateTimeOriginal and DateTimeDigitized (a capture time's date is
// taken after moving it to UTC). The one writer of that property.
void WriteGpsTimeStamp(XmpDocument& doc, const ExifMetadataItem* timeStamp, const ExifMetadataItem* dateStamp,
                       const ExifMetadataItem* original, const ExifMetadataItem* digitized, int& count);

} // namespace metadata
