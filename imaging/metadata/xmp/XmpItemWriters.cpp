#include "imaging/metadata/xmp/XmpItemWriters.h"

#include "imaging/metadata/exif/ExifTags.h"
#include "imaging/metadata/xmp/XmpConversions.h"
#include "imaging/metadata/xmp/XmpDate.h"
#include "platform/diag/DebugOutput.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"

#include <ctime>

namespace metadata {
namespace {

void DeleteIfPresent(XmpDocument& xmp, const char* ns, const char* path)
{
    if (xmp.Exists(ns, path))
        xmp.Delete(ns, path);
}

// IPTC text that is not valid UTF-8 would make the packet unreadable.
std::string ValidUtf8(std::string_view text) { return text::ToUtf8(text::ToUtf16(text)); }

std::vector<std::string> ValidValues(const TextNode& node)
{
    std::vector<std::string> out;
    for (std::string_view v : node.Values())
        out.push_back(ValidUtf8(v));
    return out;
}

bool IsSubSecondOrReference(WORD tag)
{
    switch (tag) {
    case tags::SubSecTime:
    case tags::SubSecTimeOriginal:
    case tags::SubSecTimeDigitized:
    case tags::GpsLatitudeRef:
    case tags::GpsLongitudeRef:
    case tags::GpsDestLatitudeRef:
    case tags::GpsDestLongitudeRef:
    case tags::GpsDateStamp: return true;
    default: return false;
    }
}

WORD SubSecondTag(WORD dateTag)
{
    return dateTag == tags::DateTime ? tags::SubSecTime
         : dateTag == tags::DateTimeOriginal ? tags::SubSecTimeOriginal
                                             : tags::SubSecTimeDigitized;
}

void WriteDate(const ExifFinder& find, const ExifXmpMapEntry& row, const ExifMetadataItem& item, XmpDocument& xmp)
{
    XmpDateTime old;
    const auto present = ReadXmpForExifEntry(row, xmp);
    if (present && !present->text.empty())
        ParseXmpDateText(present->text, old);
    const ExifMetadataItem* subSeconds = find(SubSecondTag(item.tag));
    WriteExifDateToXmp(item, subSeconds, old.zoneMinutes, old.hasZone, row.ns, row.path, xmp);
    if (item.tag != tags::DateTime)
        WriteExifDateToXmp(item, subSeconds, old.zoneMinutes, old.hasZone, row.ns2, row.path2, xmp);
}

std::string IptcDateTimeText(const SYSTEMTIME& date, const SYSTEMTIME& time, int zone, bool withZone)
{
    std::string text = text::Format("%04hd-%02hd-%02hdT%02hd:%02hd:%02hd", date.wYear, date.wMonth, date.wDay,
                                    time.wHour, time.wMinute, time.wSecond);
    if (withZone)
        text += FormatXmpZone(zone);
    return text;
}

// 2:55 with 2:60, or 2:62 with 2:63, into the dataset's property and the
// paired EXIF date's; the clock time is kept as it stands.
void WriteIptcDateTime(const IptcFinder& find, const IptcXmpMapEntry& row, const IptcMetadataItem& date,
                       XmpDocument& xmp)
{
    const ExifIptcPair* pair = FindPairByIptcKey(row.key);
    const IptcMetadataItem* time = pair != nullptr ? find(pair->iptcKey2) : nullptr;
    if (time == nullptr) {
        OutputDebugStringA("Missing IPTC_TIMECREATED or IPTC_DIGITALCREATIONTIME\n");
        return;
    }
    const ExifXmpMapEntry* exifRow = FindExifXmpEntry(pair->exifTag);
    if (date.Values().empty() && time->Values().empty()) {
        DeleteIfPresent(xmp, exifRow->ns, exifRow->path);
        DeleteIfPresent(xmp, row.ns, row.path);
        return;
    }
    SYSTEMTIME d{};
    SYSTEMTIME t{};
    int zone = 0;
    if (!date.GetDate(d) || !time->GetTime(t, zone))
        return;
    XmpDateTime old;
    const auto present = xmp.GetSimple(row.ns, row.path);
    if (present && !present->empty() && ParseXmpDateText(*present, old)) {
        if (old.year == d.wYear && old.month == d.wMonth && old.day == d.wDay && old.hour == t.wHour &&
            old.minute == t.wMinute && old.second == t.wSecond)
            return;
    }
    if (zone == 0)
        zone = old.zoneMinutes;
    const std::string text = IptcDateTimeText(d, t, zone, zone != 0 || old.hasZone);
    xmp.SetSimple(exifRow->ns, exifRow->path, text);
    xmp.SetSimple(row.ns, row.path, text);
}

// A release time without zone gets the zone the XMP already had, else the machine's.
void GiveReleaseTimeAZone(IptcMetadataItem& item, const IptcXmpMapEntry& row, const XmpDocument& xmp)
{
    SYSTEMTIME t{};
    int zone = 0;
    if (!item.GetTime(t, zone) || zone != 0)
        return;
    SYSTEMTIME old{};
    int oldZone = 0;
    bool hasZone = false;
    const auto present = xmp.GetSimple(row.ns, row.path);
    if (present && ParseIptcDateTimeText(row.key, *present, old, oldZone, hasZone) && hasZone)
        zone = oldZone;
    else
        zone = CurrentMachineOffset();
    item.SetDateTime(t, zone);
}

} // namespace

int CurrentMachineOffset()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

void WriteExifItemToXmp(const ExifFinder& find, const ExifXmpMapEntry& row, const ExifMetadataItem& item,
                        XmpDocument& xmp)
{
    switch (item.tag) {
    case tags::DateTime:
    case tags::DateTimeOriginal:
    case tags::DateTimeDigitized: WriteDate(find, row, item, xmp); return;
    case tags::Artist: WriteExifArtistToXmp(item, row.ns, row.path, xmp); return;
    case tags::Flash: WriteExifFlashToXmp(item, xmp); return;
    case tags::GpsVersionId: WriteExifVersionToXmp(item, row.ns, row.path, xmp); return;
    case tags::GpsLatitude:
    case tags::GpsLongitude:
    case tags::GpsDestLatitude:
    case tags::GpsDestLongitude:
        WriteExifGpsCoordinateToXmp(item, find(static_cast<WORD>(item.tag - 1)), row.ns, row.path, xmp);
        return;
    case tags::GpsTimeStamp: {
        int written = 0;
        WriteGpsTimeStamp(xmp, &item, find(tags::GpsDateStamp), find(tags::DateTimeOriginal),
                          find(tags::DateTimeDigitized), written);
        return;
    }
    default: break;
    }
    if (IsSubSecondOrReference(item.tag))
        return; // they travel inside their date or coordinate
    if (row.isArray)
        WriteExifNumberListToXmp(item, row.ns, row.path, xmp);
    else if (row.type == TIFF_ASCII || item.tag == tags::UserComment)
        WriteExifTextToXmp(item, row.ns, row.path, row.isAltLang, xmp);
    else
        WriteExifNumberToXmp(item, row.ns, row.path, xmp);
}

void WriteIptcItemToXmp(const IptcFinder& find, const IptcXmpMapEntry& row, IptcMetadataItem& item, XmpDocument& xmp)
{
    const DWORD key = row.key;
    if (key == DWORD(IptcKey(2, 60)) || key == DWORD(IptcKey(2, 63)))
        return; // written with their dates
    if (key == DWORD(IptcKey(2, 55)) || key == DWORD(IptcKey(2, 62))) {
        WriteIptcDateTime(find, row, item, xmp);
        return;
    }
    const auto values = ValidValues(item);
    if (key == DWORD(IptcKey(2, 35)) && !values.empty())
        GiveReleaseTimeAZone(item, row, xmp);
    const std::string first = item.Values().empty() ? std::string() : ValidUtf8(item.Values().front());
    if (row.isStructField) {
        const IptcXmpStructEntry* s = FindIptcXmpStruct(key);
        if (s != nullptr && !values.empty())
            xmp.SetStructField(s->ns, s->path, row.path, first);
        else if (s != nullptr)
            xmp.DeleteStructField(s->ns, s->path, row.path);
        return;
    }
    if (row.isArray) {
        // By-lines are an ordered list; the others are sets.
        xmp.SetArray(row.ns, row.path, values, key != DWORD(IptcKey(2, 80)));
        return;
    }
    if (values.empty())
        DeleteIfPresent(xmp, row.ns, row.path);
    else if (row.isAltLang)
        xmp.SetAltDefault(row.ns, row.path, first);
    else
        xmp.SetSimple(row.ns, row.path, first);
}

void WriteQelItemToXmp(const QelXmpMapEntry& row, const QelMetadataItem& item, XmpDocument& xmp)
{
    const auto values = item.Values();
    const std::string first = values.empty() ? std::string() : std::string(values.front());
    if (row.isAltLang) {
        xmp.SetAltDefault(row.ns, row.name, first);
        DeleteIfPresent(xmp, row.ns2, row.name2);
    } else if (row.isArray) {
        xmp.SetArray(row.ns, row.name, std::vector<std::string>(values.begin(), values.end()), true);
    } else {
        if (row.id == QEL_RATING)
            xmp.SetSimple(row.ns2, row.name2, first);
        xmp.SetSimple(row.ns, row.name, first);
    }
}

} // namespace metadata
