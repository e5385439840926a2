#include "imaging/metadata/xmp/XmpConversions.h"

#include "imaging/metadata/exif/ExifTags.h"
#include "imaging/metadata/text/NumberText.h"
#include "imaging/metadata/xmp/XmpDate.h"
#include "imaging/metadata/xmp/XmpFlash.h"
#include "imaging/metadata/xmp/XmpGps.h"
#include "imaging/metadata/xmp/XmpValueText.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace metadata {
namespace {

bool AllDigits(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Number(std::string_view digits)
{
    int v = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), v);
    return v;
}

bool IsDateKey(DWORD key)
{
    return key == DWORD(IptcKey(2, 30)) || key == DWORD(IptcKey(2, 55)) || key == DWORD(IptcKey(2, 62));
}

bool IsReleaseKey(DWORD key) { return key == DWORD(IptcKey(2, 30)) || key == DWORD(IptcKey(2, 35)); }

void SetAscii(ExifMetadataItem& item, const std::string& text)
{
    item.SetRaw(TIFF_ASCII, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

void DeleteIfPresent(XmpDocument& xmp, const char* ns, const char* path)
{
    if (xmp.Exists(ns, path))
        xmp.Delete(ns, path);
}

bool IsEmptyRational(const ExifMetadataItem& item)
{
    return item.count == 0 && (item.type == TIFF_RATIONAL || item.type == TIFF_SRATIONAL);
}

bool SetDateFromXmp(ExifMetadataItem& item, const std::string& text)
{
    std::string exif;
    if (!XmpDateToExif(text, item.tag == tags::GpsDateStamp, exif, nullptr))
        return false;
    SetAscii(item, exif);
    return true;
}

bool SetSubSecondsFromXmp(ExifMetadataItem& item, const std::string& text)
{
    std::string exif;
    std::string fraction;
    if (!XmpDateToExif(text, false, exif, &fraction))
        return false;
    SetAscii(item, fraction);
    return true;
}

bool SetGpsTimeFromXmp(ExifMetadataItem& item, const std::string& text)
{
    const std::size_t t = text.find_first_of("Tt");
    if (t == std::string::npos)
        return false;
    // Reuse the date grammar on a dummy date so the time rules stay in one place.
    XmpDateTime d;
    ParseXmpDateText("0-0-0T" + text.substr(t + 1), d);
    const DWORD values[6] = {d.hour, 1, d.minute, 1, d.second, 1};
    item.SetRaw(TIFF_RATIONAL, values, 3);
    return true;
}

bool SetArtistFromXmp(ExifMetadataItem& item, const std::vector<std::string>& list)
{
    std::vector<std::string> converted;
    for (const std::string& s : list)
        converted.push_back(XmpTextToExif(s));
    const auto joined = JoinStrings(std::vector<std::string_view>(converted.begin(), converted.end()), "; ");
    if (!joined)
        return false;
    SetAscii(item, *joined);
    return true;
}

} // namespace

bool ParseIptcDateTimeText(DWORD key, std::string_view text, SYSTEMTIME& out, int& zoneMinutes, bool& hasZone)
{
    out = SYSTEMTIME{};
    zoneMinutes = 0;
    hasZone = false;
    if (key == DWORD(IptcKey(2, 30))) {
        if (text.size() != 8 || !AllDigits(text))
            return false;
        out.wYear = static_cast<WORD>(Number(text.substr(0, 4)));
        out.wMonth = static_cast<WORD>(Number(text.substr(4, 2)));
        out.wDay = static_cast<WORD>(Number(text.substr(6, 2)));
        return true;
    }
    if (key != DWORD(IptcKey(2, 35)) || text.size() != 11 || !AllDigits(text.substr(0, 6)) ||
        (text[6] != '+' && text[6] != '-') || !AllDigits(text.substr(7)))
        return false;
    out.wHour = static_cast<WORD>(Number(text.substr(0, 2)));
    out.wMinute = static_cast<WORD>(Number(text.substr(2, 2)));
    out.wSecond = static_cast<WORD>(Number(text.substr(4, 2)));
    const int magnitude = Number(text.substr(7, 2)) * 60 + Number(text.substr(9, 2));
    zoneMinutes = text[6] == '-' ? -magnitude : magnitude;
    hasZone = true;
    return true;
}

std::optional<std::string> XmpDateToIptc(const IptcMetadataItem* existing, DWORD key, std::string_view text)
{
    SYSTEMTIME t{};
    int zone = 0;
    bool hasZone = false;
    if (IsReleaseKey(key)) {
        if (!ParseIptcDateTimeText(key, text, t, zone, hasZone))
            return std::nullopt;
    } else {
        XmpDateTime d;
        if (!ParseXmpDateText(text, d) || !d.hasTime)
            return std::nullopt;
        t = SYSTEMTIME{d.year, d.month, 0, d.day, d.hour, d.minute, d.second, 0};
        zone = d.zoneMinutes;
        hasZone = d.hasZone;
    }
    if (IsDateKey(key))
        return text::Format("%4.4d%2.2d%2.2d", t.wYear, t.wMonth, t.wDay);
    SYSTEMTIME old{};
    int oldZone = 0;
    if (zone == 0 && !hasZone && existing != nullptr && existing->GetTime(old, oldZone))
        zone = oldZone;
    const int magnitude = zone < 0 ? -zone : zone;
    return text::Format("%2.2d%2.2d%2.2d%c%2.2d%2.2d", t.wHour, t.wMinute, t.wSecond, zone < 0 ? '-' : '+',
                        magnitude / 60, magnitude % 60);
}

bool XmpDateToExif(std::string_view text, bool dateOnly, std::string& out, std::string* subSeconds)
{
    XmpDateTime d;
    if (!ParseXmpDateText(text, d))
        return false;
    out = dateOnly ? text::Format("%04hd:%02hd:%02hd", d.year, d.month, d.day)
                   : text::Format("%04hd:%02hd:%02hd %02hd:%02hd:%02hd", d.year, d.month, d.day, d.hour, d.minute,
                                  d.second);
    if (subSeconds != nullptr)
        *subSeconds = text::Format("%u", unsigned(d.fraction));
    return d.hasTime;
}

bool ParseExifValueFromXmp(ExifMetadataItem& item, const XmpRowValue& value)
{
    const std::string text = XmpTextToExif(value.text);
    switch (item.tag) {
    case tags::DateTime:
    case tags::DateTimeOriginal:
    case tags::DateTimeDigitized:
    case tags::GpsDateStamp: return SetDateFromXmp(item, text);
    case tags::SubSecTime:
    case tags::SubSecTimeOriginal:
    case tags::SubSecTimeDigitized: return SetSubSecondsFromXmp(item, text);
    case tags::GpsTimeStamp: return SetGpsTimeFromXmp(item, text);
    case tags::GpsVersionId: return SetGpsVersionText(item, text);
    case tags::GpsLatitudeRef:
    case tags::GpsLongitudeRef:
    case tags::GpsDestLatitudeRef:
    case tags::GpsDestLongitudeRef: return SetGpsRefText(item, text);
    case tags::GpsLatitude:
    case tags::GpsLongitude:
    case tags::GpsDestLatitude:
    case tags::GpsDestLongitude: return SetGpsCoordinateText(item, text);
    default: break;
    }
    if (item.tag == tags::Artist && !value.list.empty())
        return SetArtistFromXmp(item, value.list);
    if (value.list.empty())
        return item.SetFromXmpText(text);
    std::vector<std::string> converted;
    for (const std::string& s : value.list)
        converted.push_back(XmpTextToExif(s));
    return item.SetFromXmpTexts(converted) && item.count > 0;
}

void WriteExifDateToXmp(const ExifMetadataItem& item, const ExifMetadataItem* subSeconds, int oldZone,
                        bool oldHasZone, const char* ns, const char* path, XmpDocument& xmp)
{
    if (item.count == 0) {
        DeleteIfPresent(xmp, ns, path);
        return;
    }
    const auto date = FormatExifDateAsXmp(&item);
    if (!date)
        return;
    std::string text = *date;
    if (subSeconds != nullptr) {
        const std::string sub = ExifDisplayTextForXmp(*subSeconds, 31);
        if (!sub.empty())
            text.append(".").append(sub);
    }
    // Keep the zone the picture's XMP already had: this mapping never guesses one.
    if (oldHasZone)
        text += FormatXmpZone(oldZone);
    xmp.SetSimple(ns, path, ExifTextToXmp(text));
}

void WriteExifGpsCoordinateToXmp(const ExifMetadataItem& item, const ExifMetadataItem* reference, const char* ns,
                                 const char* path, XmpDocument& xmp)
{
    if (const auto text = FormatGpsCoordinateAsXmp(item, reference))
        xmp.SetSimple(ns, path, *text);
}

void WriteExifFlashToXmp(const ExifMetadataItem& item, XmpDocument& xmp)
{
    int written = 0;
    WriteFlashStruct(xmp, item, written);
}

void WriteExifVersionToXmp(const ExifMetadataItem& item, const char* ns, const char* path, XmpDocument& xmp)
{
    if (const auto text = FormatGpsVersion(item))
        xmp.SetSimple(ns, path, *text);
}

void WriteExifNumberToXmp(const ExifMetadataItem& item, const char* ns, const char* path, XmpDocument& xmp)
{
    char buffer[32] = {};
    if (!IsEmptyRational(item) && item.FormatValueAt(buffer, sizeof buffer, 0) && buffer[0] != '\0')
        xmp.SetSimple(ns, path, buffer);
    else
        DeleteIfPresent(xmp, ns, path);
}

void WriteExifNumberListToXmp(const ExifMetadataItem& item, const char* ns, const char* path, XmpDocument& xmp)
{
    std::vector<std::string> items;
    char buffer[32];
    for (DWORD i = 0; i < item.count; ++i)
        if (item.FormatValueAt(buffer, sizeof buffer, i) && buffer[0] != '\0')
            items.emplace_back(buffer);
    xmp.SetArray(ns, path, items, true);
}

void WriteExifTextToXmp(const ExifMetadataItem& item, const char* ns, const char* path, bool altLang,
                        XmpDocument& xmp)
{
    std::string text;
    if (item.tag == tags::UserComment)
        text = ExifDisplayTextForXmp(item, 4096 * 3);
    else if (item.type == TIFF_ASCII && item.GetText() != nullptr)
        text.assign(item.GetText(), strnlen(item.GetText(), item.count));
    if (text.empty()) {
        DeleteIfPresent(xmp, ns, path);
        return;
    }
    if (altLang)
        xmp.SetAltDefault(ns, path, ExifTextToXmp(text));
    else
        xmp.SetSimple(ns, path, ExifTextToXmp(text));
}

void WriteExifArtistToXmp(const ExifMetadataItem& item, const char* ns, const char* path, XmpDocument& xmp)
{
    const char* text = item.type == TIFF_ASCII ? item.GetText() : nullptr;
    if (text == nullptr || strnlen(text, item.count) == 0) {
        DeleteIfPresent(xmp, ns, path);
        return;
    }
    xmp.SetArray(ns, path, {ExifTextToXmp(std::string(text, strnlen(text, item.count)))}, false);
}

std::optional<std::string> JoinStrings(const std::vector<std::string_view>& texts, std::string_view separator)
{
    std::optional<std::string> joined;
    for (std::string_view t : texts) {
        if (t.empty())
            continue;
        if (joined)
            joined->append(separator);
        else
            joined.emplace();
        joined->append(t);
    }
    return joined;
}

std::string ClampRating(std::string_view text)
{
    std::int64_t value = 0;
    std::size_t start = text.find_first_not_of(' ');
    if (start != std::string_view::npos && text[start] == '+')
        ++start;
    if (start != std::string_view::npos)
        std::from_chars(text.data() + start, text.data() + text.size(), value);
    return text::Format("%d", int(std::clamp<std::int64_t>(value, 0, 5)));
}

} // namespace metadata
