#pragma once
// The tags exiftool reads from a file, as an independent reference for our
// readers: run as a process with -j -n -a -D -G1:5:6, so each tag comes with
// its group, the path of directories that hold it, its stored format, its
// numeric id and its value unconverted for display.

#include "imaging/metadata/exif/ExifEntry.h"

#include <QJsonValue>

#include <filesystem>
#include <string>
#include <vector>

namespace metadata::testing {

struct ExifToolTag {
    std::string group;  // e.g. "Canon"
    std::string path;   // e.g. "JPEG-APP1-IFD0-ExifIFD-MakerNotes"
    std::string format; // e.g. "int16u"; empty for values inside a record
    std::string name;
    QJsonValue id;
    QJsonValue value;   // numbers, texts, lists as "1 2 3", binary as "base64:..."
};

// Empty when exiftool cannot be run or its output does not parse.
std::vector<ExifToolTag> ReadWithExifTool(const std::filesystem::path& file);

// Whether exiftool's value is the entry's: texts as texts (trailing spaces and
// NULs aside), numbers as numbers within a relative 1e-6, whatever their form
// ("1 2 3", one JSON number, a list, base64 bytes). The entry's numbers are
// read as our readers hold them: small values in host order, larger ones in
// `byteOrder`, the bytes of a small value as a 32-bit number read in that order.
bool AgreesWithExifTool(const ExifMetadataItem& entry, int byteOrder, const QJsonValue& reference);

} // namespace metadata::testing
