#include "imaging/metadata/xmp/XmpGps.h"

#include "imaging/metadata/exif/ExifChain.h"
#include "imaging/metadata/exif/ExifTags.h"
#include "imaging/metadata/text/NumberText.h"
#include "imaging/metadata/xmp/XmpNamespaces.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace metadata {
namespace {

bool IsHemisphere(char c)
{
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper == 'N' || upper == 'S' || upper == 'E' || upper == 'W';
}

char HemisphereLetter(const ExifMetadataItem& coordinate, const ExifMetadataItem* ref)
{
    if (coordinate.count == 4)
        return static_cast<char>(std::toupper(coordinate.Bytes()[24]));
    if (ref != nullptr && ref->count == 2 && ref->Bytes() != nullptr)
        return static_cast<char>(std::toupper(ref->Bytes()[0]));
    return 0;
}

// Reads up to `wanted` unsigned numbers separated by the given characters, as
// scanf's "%u,%u.%u" does; returns how many were read.
int ScanNumbers(std::string_view text, const char* separators, DWORD* out, int wanted)
{
    std::size_t pos = 0;
    for (int i = 0; i < wanted; ++i) {
        if (i > 0) {
            if (pos >= text.size() || text[pos] != separators[i - 1])
                return i;
            ++pos;
        }
        const std::size_t start = pos;
        std::uint64_t value = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
            value = std::min<std::uint64_t>(value * 10 + unsigned(text[pos++] - '0'), 0xFFFFFFFFu);
        if (pos == start)
            return i;
        out[i] = static_cast<DWORD>(value);
    }
    return wanted;
}

// Seconds from the fraction of "D,M.fff": fraction x 60 kept to as many
// decimals as the text had, at most 7.
void SecondsFromFraction(std::string_view text, DWORD& numerator, DWORD& denominator)
{
    std::string fraction(text.substr(text.find('.'), 20));
    if (IsHemisphere(text.back()) && !fraction.empty())
        fraction.pop_back();
    double f = 0;
    ParseLeadingDouble(fraction, f);
    const auto digits = std::count_if(fraction.begin(), fraction.end(), [](char c) { return c >= '0' && c <= '9'; });
    denominator = static_cast<DWORD>(std::pow(10.0, double(std::min<long>(digits, 7))));
    numerator = static_cast<DWORD>(std::floor(f * 60.0 * denominator));
}

} // namespace

// 1 for "D,M.m", 2 for "D,M,S", 0 for a text that is neither.
int CoordinateCommas(std::string_view text)
{
    if (text.size() <= 3)
        return 0;
    const auto commas = std::count(text.begin(), text.end(), ',');
    return commas == 1 || commas == 2 ? static_cast<int>(commas) : 0;
}

std::optional<std::string> FormatGpsCoordinateAsXmp(const ExifMetadataItem& coordinate,
                                                    const ExifMetadataItem* reference)
{
    DWORD n[3] = {};
    DWORD d[3] = {};
    for (DWORD i = 0; i < 3; ++i)
        if (coordinate.type != TIFF_RATIONAL || !coordinate.GetRationalAt(i, n[i], d[i]) || d[i] == 0)
            return std::nullopt;
    std::string text;
    if (d[0] == 1 && d[1] == 1 && d[2] == 1) {
        text = text::Format("%u,%u,%u", n[0], n[1], n[2]);
    } else {
        // Cameras that store decimal degrees keep their fraction in the minutes;
        // rounding the degrees would move the picture by tens of kilometres.
        const double degrees = double(n[0]) / d[0];
        const double whole = std::floor(degrees);
        const double minutes = (degrees - whole) * 60.0 + double(n[1]) / d[1] + double(n[2]) / d[2] / 60.0;
        text = text::Format("%u,%.12f", static_cast<DWORD>(whole), minutes);
    }
    if (const char letter = HemisphereLetter(coordinate, reference))
        text += letter;
    return text;
}

void WriteGpsCoordinate(XmpDocument& doc, const ExifMetadataItem& coordinate, ExifMetadataItem* list,
                        const char* ns, const char* path, int& count)
{
    const ExifMetadataItem* reference = FindExifEntry(list, static_cast<WORD>(coordinate.tag - 1));
    if (const auto text = FormatGpsCoordinateAsXmp(coordinate, reference)) {
        doc.SetSimple(ns, path, *text);
        ++count;
    }
}

void SetGpsCoordinateFromXmp(ExifMetadataItem*& list, WORD tag, std::string_view text)
{
    if (CoordinateCommas(text) != 0)
        SetGpsCoordinateText(*FindOrAppendExifEntry(list, tag, TIFF_RATIONAL), text);
}

bool SetGpsCoordinateText(ExifMetadataItem& entry, std::string_view text)
{
    const int commas = CoordinateCommas(text);
    if (commas == 0)
        return false;
    entry.ClearValue();
    entry.type = TIFF_RATIONAL;
    DWORD v[3] = {};
    DWORD values[6] = {0, 1, 0, 1, 0, 1};
    if (commas == 1) {
        const int fields = ScanNumbers(text, ",.", v, 3);
        if (fields < 2)
            return false;
        if (fields == 3)
            SecondsFromFraction(text, values[4], values[5]);
    } else {
        if (ScanNumbers(text, ",,", v, 3) != 3)
            return false;
        values[4] = v[2];
    }
    values[0] = v[0];
    values[2] = v[1];
    entry.SetRaw(TIFF_RATIONAL, values, 3);
    return true;
}

void SetGpsRefFromXmp(ExifMetadataItem*& list, WORD refTag, std::string_view text)
{
    if (!text.empty() && IsHemisphere(text.back()))
        SetGpsRefText(*FindOrAppendExifEntry(list, refTag, TIFF_ASCII), text);
}

bool SetGpsRefText(ExifMetadataItem& entry, std::string_view text)
{
    if (text.empty() || !IsHemisphere(text.back()))
        return false;
    const char letter[2] = {static_cast<char>(std::toupper(static_cast<unsigned char>(text.back()))), 0};
    entry.SetRaw(TIFF_ASCII, letter, 2);
    return true;
}

std::optional<std::string> FormatGpsVersion(const ExifMetadataItem& entry)
{
    if (entry.type != TIFF_BYTE || entry.count != 4)
        return std::nullopt;
    const BYTE* b = entry.Bytes();
    return text::Format("%d.%d.%d.%d", int(b[0]), int(b[1]), int(b[2]), int(b[3]));
}

void WriteGpsVersion(XmpDocument& doc, const ExifMetadataItem& entry, int& count)
{
    if (const auto text = FormatGpsVersion(entry)) {
        doc.SetSimple(xmp::kNsExif, "exif:GPSVersionID", *text);
        ++count;
    }
}

bool SetGpsVersionFromXmp(ExifMetadataItem*& list, std::string_view text)
{
    ExifMetadataItem parsed(tags::GpsVersionId, TIFF_BYTE);
    if (!SetGpsVersionText(parsed, text))
        return false;
    FindOrAppendExifEntry(list, tags::GpsVersionId, TIFF_BYTE)->CopyValue(parsed);
    return true;
}

bool SetGpsVersionText(ExifMetadataItem& entry, std::string_view text)
{
    BYTE bytes[4] = {};
    int parts = 0;
    for (std::size_t pos = 0; pos <= text.size(); ++parts) {
        const std::size_t dot = std::min(text.find('.', pos), text.size());
        const std::string_view part = text.substr(pos, dot - pos);
        if (parts == 4 || part.empty() || part[0] < '0' || part[0] > '9')
            return false;
        DWORD value = 0;
        for (std::size_t i = 0; i < part.size() && part[i] >= '0' && part[i] <= '9'; ++i)
            value = std::min<DWORD>(value * 10 + unsigned(part[i] - '0'), 0xFFFFFFu);
        bytes[parts] = static_cast<BYTE>(value);
        pos = dot + 1;
    }
    if (parts != 4)
        return false;
    entry.SetRaw(TIFF_BYTE, bytes, 4);
    return true;
}

} // namespace metadata
