#include "imaging/metadata/xmp/XmpReconcile.h"

#include "imaging/metadata/text/CodePage.h"
#include "imaging/metadata/xmp/XmpConversions.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"

#include <cstring>

namespace metadata {
namespace {

bool HasText(const ExifMetadataItem& item)
{
    return item.type == TIFF_ASCII && item.GetText() != nullptr && strnlen(item.GetText(), item.count) > 0;
}

bool HasValue(const IptcMetadataItem& item) { return !item.Values().empty(); }

std::string FirstValue(const IptcMetadataItem& item)
{
    const auto values = item.Values();
    return values.empty() ? std::string() : std::string(values.front());
}

// By-lines as one text: the single value, or all joined with "; ".
std::string JoinedValues(const IptcMetadataItem& item)
{
    return JoinStrings(item.Values(), "; ").value_or("");
}

void SetCutValue(IptcMetadataItem& item, const std::string& utf8)
{
    item.SetValue(CutUtf8(utf8, item.GetMaxLength(true)));
}

IptcMetadataItem* NewIptc(DWORD key, const std::string& utf8)
{
    auto* item = new IptcMetadataItem(LONG(key));
    SetCutValue(*item, utf8);
    return item;
}

ExifMetadataItem* NewExifText(WORD tag, const std::string& utf8)
{
    auto* item = new ExifMetadataItem(tag, TIFF_ASCII);
    SetExifTextFromUtf8(*item, utf8);
    return item;
}

std::string ExifDateText(const SYSTEMTIME& date, const SYSTEMTIME& time)
{
    return text::Format("%04hd:%02hd:%02hd %02hd:%02hd:%02hd", date.wYear, date.wMonth, date.wDay, time.wHour,
                        time.wMinute, time.wSecond);
}

void ZeroSubSeconds(ExifMetadataItem* subSeconds)
{
    if (subSeconds != nullptr)
        subSeconds->SetRaw(TIFF_ASCII, "0", 2);
}

bool SameMoment(const SYSTEMTIME& exif, const SYSTEMTIME& date, const SYSTEMTIME& time)
{
    return exif.wYear == date.wYear && exif.wMonth == date.wMonth && exif.wDay == date.wDay &&
           exif.wHour == time.wHour && exif.wMinute == time.wMinute && exif.wSecond == time.wSecond;
}

int DateFromExifOnly(bool preferIptc, ExifMetadataItem& exifDate, IptcMetadataItem*& iptcDate,
                     IptcMetadataItem*& iptcTime, const ExifIptcPair& pair)
{
    if (!preferIptc && !HasText(exifDate)) {
        if (iptcTime != nullptr)
            iptcTime->ClearValues();
        return 1;
    }
    SYSTEMTIME when{};
    if (!exifDate.GetDateTime(when))
        return 0;
    iptcDate = new IptcMetadataItem(LONG(pair.iptcKey));
    iptcDate->SetDateTime(when, 0);
    if (iptcTime == nullptr)
        iptcTime = new IptcMetadataItem(LONG(pair.iptcKey2));
    iptcTime->SetDateTime(when, 0);
    return 1;
}

int DateFromIptcOnly(bool preferIptc, ExifMetadataItem*& exifDate, ExifMetadataItem* exifSubSeconds,
                     IptcMetadataItem& iptcDate, IptcMetadataItem* iptcTime, const ExifIptcPair& pair)
{
    if (preferIptc && !HasValue(iptcDate)) {
        if (iptcTime != nullptr)
            iptcTime->ClearValues();
        return 1;
    }
    SYSTEMTIME date{};
    SYSTEMTIME time{};
    int zone = 0;
    if (iptcTime == nullptr || !iptcDate.GetDate(date) || !iptcTime->GetTime(time, zone))
        return 0;
    exifDate = NewExifText(pair.exifTag, ExifDateText(date, time));
    ZeroSubSeconds(exifSubSeconds);
    return 1;
}

} // namespace

std::string ExifTextAsUtf8(const ExifMetadataItem& item)
{
    if (!HasText(item))
        return {};
    return text::ToUtf8(AnsiToWide(std::string_view(item.GetText(), strnlen(item.GetText(), item.count))));
}

void SetExifTextFromUtf8(ExifMetadataItem& item, std::string_view utf8)
{
    item.SetAscii(text::ToUtf16(utf8));
}

int ReconcileTextPair(bool preferIptc, ExifMetadataItem*& exif, IptcMetadataItem*& iptc, const ExifIptcPair& pair)
{
    if (exif != nullptr && iptc != nullptr) {
        const std::string exifText = ExifTextAsUtf8(*exif);
        const std::string iptcText = FirstValue(*iptc);
        if (exifText == iptcText)
            return 0;
        if (preferIptc)
            SetExifTextFromUtf8(*exif, iptcText);
        else
            SetCutValue(*iptc, exifText);
        return 1;
    }
    if (exif != nullptr) {
        iptc = NewIptc(pair.iptcKey, ExifTextAsUtf8(*exif));
        return 1;
    }
    if (iptc != nullptr) {
        exif = NewExifText(pair.exifTag, FirstValue(*iptc));
        return 1;
    }
    return 0;
}

int ReconcileArtistPair(bool preferIptc, ExifMetadataItem*& exif, IptcMetadataItem*& iptc, const ExifIptcPair& pair)
{
    if (exif == nullptr) {
        if (iptc == nullptr)
            return 0;
        exif = NewExifText(pair.exifTag, JoinedValues(*iptc));
        return 1;
    }
    if (iptc == nullptr) {
        iptc = NewIptc(pair.iptcKey, ExifTextAsUtf8(*exif));
        return 1;
    }
    const std::string exifText = ExifTextAsUtf8(*exif);
    const std::string iptcText = JoinedValues(*iptc);
    if (exifText == iptcText)
        return 0;
    if (preferIptc)
        SetExifTextFromUtf8(*exif, iptcText);
    else
        SetCutValue(*iptc, exifText);
    return 1;
}

int ReconcileDatePair(bool preferIptc, ExifMetadataItem*& exifDate, ExifMetadataItem* exifSubSeconds,
                      IptcMetadataItem*& iptcDate, IptcMetadataItem*& iptcTime, const ExifIptcPair& pair)
{
    if (exifDate == nullptr)
        return iptcDate == nullptr ? 0 : DateFromIptcOnly(preferIptc, exifDate, exifSubSeconds, *iptcDate, iptcTime, pair);
    if (iptcDate == nullptr)
        return DateFromExifOnly(preferIptc, *exifDate, iptcDate, iptcTime, pair);
    if (preferIptc && !HasValue(*iptcDate)) {
        exifDate->ClearValue();
        if (iptcTime != nullptr)
            iptcTime->ClearValues();
        return 1;
    }
    if (!preferIptc && !HasText(*exifDate)) {
        iptcDate->ClearValues();
        if (iptcTime != nullptr)
            iptcTime->ClearValues();
        return 1;
    }
    SYSTEMTIME exifWhen{};
    SYSTEMTIME date{};
    SYSTEMTIME time{};
    int zone = 0;
    if (!iptcDate->GetDate(date) || !exifDate->GetDateTime(exifWhen) ||
        (iptcTime != nullptr && !iptcTime->GetTime(time, zone)))
        return 0;
    if (iptcTime != nullptr && SameMoment(exifWhen, date, time))
        return 0;
    if (!preferIptc) {
        iptcDate->SetDateTime(exifWhen, zone);
        if (iptcTime == nullptr)
            iptcTime = new IptcMetadataItem(LONG(pair.iptcKey2));
        iptcTime->SetDateTime(exifWhen, zone);
        return 1;
    }
    if (iptcTime != nullptr) {
        SetExifTextFromUtf8(*exifDate, ExifDateText(date, time));
        ZeroSubSeconds(exifSubSeconds);
    }
    return 1;
}

} // namespace metadata
