#include "imaging/metadata/xmp/XmpDate.h"

#include "imaging/metadata/exif/TiffTypes.h"
#include "imaging/metadata/xmp/XmpNamespaces.h"
#include "imaging/metadata/xmp/XmpValueText.h"
#include "platform/text/Format.h"

#include <chrono>
#include <ctime>

namespace metadata {
namespace {

bool IsDigit(std::string_view text, std::size_t pos) { return pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; }

// The leading digits as atoi reads them, bounded so that a long run cannot overflow.
WORD LeadingNumber(std::string_view text)
{
    unsigned value = 0;
    for (std::size_t i = 0; IsDigit(text, i); ++i)
        value = value > 100000 ? value : value * 10 + unsigned(text[i] - '0');
    return static_cast<WORD>(value);
}

bool EndsField(std::string_view text, std::size_t pos, std::string_view allowed)
{
    return pos >= text.size() || allowed.find(text[pos]) != std::string_view::npos;
}

std::string FormatDateTime(const SYSTEMTIME& t)
{
    return text::Format("%04hd-%02hd-%02hdT%02hd:%02hd:%02hd", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                        t.wSecond);
}

// The local time less an offset east of UTC; false for a date the calendar lacks.
bool ToUtc(SYSTEMTIME& t, int offsetMinutes)
{
    using namespace std::chrono;
    const year_month_day date{year(t.wYear), month(t.wMonth), day(t.wDay)};
    if (!date.ok())
        return false;
    const auto local = sys_days(date) + hours(t.wHour) + minutes(t.wMinute) + seconds(t.wSecond);
    const auto utc = local - minutes(offsetMinutes);
    const year_month_day utcDate{floor<days>(utc)};
    const hh_mm_ss clock{utc - floor<days>(utc)};
    t.wYear = static_cast<WORD>(int(utcDate.year()));
    t.wMonth = static_cast<WORD>(unsigned(utcDate.month()));
    t.wDay = static_cast<WORD>(unsigned(utcDate.day()));
    t.wHour = static_cast<WORD>(clock.hours().count());
    t.wMinute = static_cast<WORD>(clock.minutes().count());
    t.wSecond = static_cast<WORD>(clock.seconds().count());
    return true;
}

} // namespace

std::optional<std::string> FormatExifDateAsXmp(const ExifMetadataItem* entry)
{
    SYSTEMTIME t{};
    if (entry == nullptr || !entry->GetDateTime(t))
        return std::nullopt;
    return FormatDateTime(t);
}

std::optional<int> MachineZoneOffset(const SYSTEMTIME& local)
{
    std::tm t{};
    t.tm_year = local.wYear - 1900;
    t.tm_mon = local.wMonth - 1;
    t.tm_mday = local.wDay;
    t.tm_hour = local.wHour;
    t.tm_min = local.wMinute;
    t.tm_sec = local.wSecond;
    // Let the zone rules decide whether summer time was in force then.
    t.tm_isdst = -1;
    if (std::mktime(&t) == std::time_t(-1)) {
        const std::time_t now = std::time(nullptr);
        localtime_r(&now, &t);
    }
    const int offset = static_cast<int>(t.tm_gmtoff / 60);
    if (offset == 0)
        return std::nullopt;
    return offset;
}

std::string FormatXmpZone(std::optional<int> offsetMinutes)
{
    if (!offsetMinutes)
        return "Z";
    const int magnitude = *offsetMinutes < 0 ? -*offsetMinutes : *offsetMinutes;
    return text::Format("%c%02d:%02d", *offsetMinutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
}

void WriteExifDateTime(XmpDocument& doc, const char* ns, const char* path, std::string_view date,
                       std::string_view subSeconds, int& count)
{
    SYSTEMTIME local{};
    int bias = 0;
    if (date.empty() || !ParseXmpDate(date, local, bias))
        return;
    std::string value(date);
    if (!subSeconds.empty())
        value.append(".").append(subSeconds);
    value += FormatXmpZone(MachineZoneOffset(local));
    doc.SetSimple(ns, path, ExifTextToXmp(value));
    ++count;
}

namespace {

void ParseZonePart(std::string_view fromSign, XmpDateTime& out)
{
    if (fromSign.empty() || !IsDigit(fromSign, 1))
        return;
    const int hours = LeadingNumber(fromSign.substr(1));
    int minutes = 0;
    const std::size_t colon = fromSign.find(':');
    if (colon != std::string_view::npos && IsDigit(fromSign, colon + 1) && IsDigit(fromSign, colon + 2)) {
        minutes = LeadingNumber(fromSign.substr(colon + 1, 2));
        out.hasZone = true;
    }
    const int magnitude = hours * 60 + minutes;
    out.zoneMinutes = fromSign[0] == '-' ? -magnitude : magnitude;
}

void ParseTimePart(std::string_view afterT, XmpDateTime& out)
{
    if (!IsDigit(afterT, 0))
        return;
    out.hour = LeadingNumber(afterT);
    const std::size_t colon = afterT.find(':');
    if (colon == std::string_view::npos)
        return;
    const std::string_view rest = afterT.substr(colon + 1);
    if (!IsDigit(rest, 0) || !IsDigit(rest, 1) || !EndsField(rest, 2, "+-.:Zz"))
        return;
    out.minute = LeadingNumber(rest.substr(0, 2));
    std::size_t pos = 2;
    if (pos < rest.size() && rest[pos] == ':') {
        if (!IsDigit(rest, pos + 1) || !IsDigit(rest, pos + 2) || !EndsField(rest, pos + 3, "+-.Zz"))
            return;
        out.second = LeadingNumber(rest.substr(pos + 1, 2));
        pos += 3;
    }
    if (pos < rest.size() && rest[pos] == '.') {
        const std::size_t start = ++pos;
        while (IsDigit(rest, pos))
            ++pos;
        if (!EndsField(rest, pos, "+-Zz"))
            return;
        if (pos - start >= 1 && pos - start <= 3)
            out.fraction = LeadingNumber(rest.substr(start, pos - start));
    }
    if (pos < rest.size() && (rest[pos] == '+' || rest[pos] == '-') && rest.size() - pos > 2)
        ParseZonePart(rest.substr(pos), out);
}

SYSTEMTIME ToSystemTime(const XmpDateTime& d)
{
    SYSTEMTIME t{};
    t.wYear = d.year;
    t.wMonth = d.month;
    t.wDay = d.day;
    t.wHour = d.hour;
    t.wMinute = d.minute;
    t.wSecond = d.second;
    t.wMilliseconds = d.fraction;
    return t;
}

} // namespace

bool ParseXmpDateText(std::string_view text, XmpDateTime& out)
{
    out = XmpDateTime{};
    const std::size_t dash1 = text.find('-');
    const std::size_t dash2 = dash1 == std::string_view::npos ? dash1 : text.find('-', dash1 + 1);
    if (dash2 == std::string_view::npos || !IsDigit(text, 0) || !IsDigit(text, dash1 + 1) ||
        !IsDigit(text, dash2 + 1))
        return false;
    out.year = LeadingNumber(text);
    out.month = LeadingNumber(text.substr(dash1 + 1));
    out.day = LeadingNumber(text.substr(dash2 + 1));
    const std::size_t t = text.find_first_of("Tt", dash2 + 1);
    if (t != std::string_view::npos) {
        out.hasTime = t + 1 < text.size();
        ParseTimePart(text.substr(t + 1), out);
    }
    return true;
}

bool ParseXmpDate(std::string_view text, SYSTEMTIME& out, int& bias)
{
    XmpDateTime d;
    const bool ok = ParseXmpDateText(text, d);
    out = ToSystemTime(d);
    bias = -d.zoneMinutes;
    return ok;
}

void ParseXmpTime(std::string_view afterT, SYSTEMTIME& out, int& bias)
{
    XmpDateTime d;
    ParseTimePart(afterT, d);
    out.wHour = d.hour;
    out.wMinute = d.minute;
    out.wSecond = d.second;
    out.wMilliseconds = d.fraction;
    bias = -d.zoneMinutes;
}

int ParseXmpZone(std::string_view fromSign)
{
    XmpDateTime d;
    ParseZonePart(fromSign, d);
    return -d.zoneMinutes;
}

void WriteIptcDateTimeAsXmp(XmpDocument& doc, const IptcMetadataItem* date, const IptcMetadataItem* time,
                            bool digital, int& count)
{
    SYSTEMTIME when{};
    if (date == nullptr || !date->GetDate(when) || when.wYear == 0)
        return;
    SYSTEMTIME clock{};
    int offset = 0;
    if (time != nullptr && time->GetTime(clock, offset)) {
        when.wHour = clock.wHour;
        when.wMinute = clock.wMinute;
        when.wSecond = clock.wSecond;
    }
    if (offset != 0 && !ToUtc(when, offset))
        return;
    if (digital)
        doc.SetSimple(xmp::kNsXmp, "xmp:CreateDate", FormatDateTime(when) + "Z");
    else
        doc.SetSimple(xmp::kNsPhotoshop, "photoshop:DateCreated", FormatDateTime(when) + "Z");
    ++count;
}

namespace {

// The clock of a GPS time stamp: three rationals, or midnight for a stamp of
// another form; nullopt for a zero denominator.
std::optional<SYSTEMTIME> GpsClock(const ExifMetadataItem& timeStamp)
{
    SYSTEMTIME clock{};
    if (timeStamp.type != TIFF_RATIONAL || timeStamp.count != 3)
        return clock;
    WORD* fields[3] = {&clock.wHour, &clock.wMinute, &clock.wSecond};
    for (DWORD i = 0; i < 3; ++i) {
        DWORD numerator = 0;
        DWORD denominator = 0;
        if (!timeStamp.GetRationalAt(i, numerator, denominator) || denominator == 0)
            return std::nullopt;
        *fields[i] = static_cast<WORD>(numerator / denominator);
    }
    return clock;
}

// The UTC date of a GPS time stamp: the GPS date, else the date of the first
// readable capture time. Capture times are local, so they are moved to UTC
// with the machine's zone in force at that moment before their date is taken.
bool GpsUtcDate(const ExifMetadataItem* dateStamp, const ExifMetadataItem* original,
                const ExifMetadataItem* digitized, SYSTEMTIME& out)
{
    if (dateStamp != nullptr && dateStamp->GetDateTime(out))
        return true;
    for (const ExifMetadataItem* capture : {original, digitized})
        if (capture != nullptr && capture->GetDateTime(out))
            return ToUtc(out, MachineZoneOffset(out).value_or(0));
    return false;
}

} // namespace

void WriteGpsTimeStamp(XmpDocument& doc, const ExifMetadataItem* timeStamp, const ExifMetadataItem* dateStamp,
                       const ExifMetadataItem* original, const ExifMetadataItem* digitized, int& count)
{
    if (timeStamp == nullptr)
        return;
    const auto clock = GpsClock(*timeStamp);
    SYSTEMTIME when{};
    if (!clock || !GpsUtcDate(dateStamp, original, digitized, when))
        return;
    when.wHour = clock->wHour;
    when.wMinute = clock->wMinute;
    when.wSecond = clock->wSecond;
    // GPS time is UTC by definition, whatever the machine's zone.
    doc.SetSimple(xmp::kNsExif, "exif:GPSTimeStamp", FormatDateTime(when) + "Z");
    ++count;
}

} // namespace metadata
