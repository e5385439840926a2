// XMP packets that real cameras and editors wrote, read by our XMP reader into
// EXIF and IPTC values and checked against exiftool's reading of the same
// properties. exiftool names a property by its group (the namespace) and its
// id (the property's own name), so each value is found through our mapping row.
#include "imaging/metadata/exif/ExifTags.h"
#include "imaging/metadata/model/PayloadItems.h"
#include "imaging/metadata/xmp/XmpMapTables.h"
#include "imaging/metadata/tests/CameraFiles.h"
#include "imaging/metadata/tests/ExifToolJson.h"
#include "imaging/metadata/tests/XmpTestSupport.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QRegularExpression>

#include <cmath>
#include <map>

namespace metadata {
namespace {

namespace fs = std::filesystem;
using testing::ExifToolTag;

using Reference = std::map<std::pair<std::string, std::string>, ExifToolTag>;

// exiftool's XMP tags of a file by group and property name.
Reference XmpReference(const fs::path& file)
{
    Reference reference;
    for (ExifToolTag& tag : testing::ReadWithExifTool(file))
        if (tag.group.starts_with("XMP-") && tag.id.isString())
            reference.emplace(std::pair{tag.group, tag.id.toString().toStdString()}, std::move(tag));
    return reference;
}

// Properties the XMP toolkit holds only as aliases of another: it reads the
// other, so where an editor updated one and not its alias (the toolkit then
// warns of a duplicate node), exiftool's value of the alias is not ours.
const std::map<std::string_view, const char*> kToolkitAliases = {
    {"exif:DateTimeDigitized", "xmp:CreateDate"},
    {"tiff:DateTime", "xmp:ModifyDate"},
};

// exiftool's tag for a property "prefix:Name"; its IPTC Core group has a short name.
const ExifToolTag* Find(const Reference& reference, const char* path)
{
    if (path == nullptr)
        return nullptr;
    if (const auto alias = kToolkitAliases.find(path); alias != kToolkitAliases.end())
        path = alias->second;
    const std::string_view property(path);
    const std::size_t colon = property.find(':');
    std::string prefix(property.substr(0, colon));
    if (prefix == "Iptc4xmpCore")
        prefix = "iptcCore";
    const auto it = reference.find({"XMP-" + prefix, std::string(property.substr(colon + 1))});
    return it == reference.end() ? nullptr : &it->second;
}

// A date and time as exiftool writes it: "YYYY:MM:DD[ HH:MM[:SS][.fff]][Z|+HH:MM]".
struct ReferenceClock {
    std::vector<int> date;       // year, month, day
    std::vector<int> time;       // hours, minutes, seconds (0 where left out)
    QString fraction;            // digits after the seconds
    std::optional<int> zone;     // minutes east of UTC
};

std::optional<ReferenceClock> ParseReferenceClock(const QJsonValue& value)
{
    static const QRegularExpression pattern(
        u"^(\\d{4}):(\\d{2}):(\\d{2})(?: (\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d+))?)?)?(Z|([+-])(\\d{2}):(\\d{2}))?$"_qs);
    const auto m = pattern.match(value.toString());
    if (!m.hasMatch())
        return std::nullopt;
    ReferenceClock clock;
    clock.date = {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
    if (!m.captured(4).isEmpty())
        clock.time = {m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()};
    clock.fraction = m.captured(7);
    if (!m.captured(9).isEmpty())
        clock.zone = (m.captured(9) == u"-" ? -1 : 1) * (m.captured(10).toInt() * 60 + m.captured(11).toInt());
    else if (m.captured(8) == u"Z")
        clock.zone = 0;
    return clock;
}

std::vector<int> Numbers(const QString& text, const QString& pattern)
{
    std::vector<int> out;
    const auto m = QRegularExpression(pattern).match(text);
    for (int i = 1; m.hasMatch() && i <= m.lastCapturedIndex(); ++i)
        out.push_back(m.captured(i).toInt());
    return out;
}

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// An EXIF date "YYYY:MM:DD HH:MM:SS" (or a GPS date "YYYY:MM:DD").
bool SameExifDate(std::string_view ours, const QJsonValue& reference)
{
    const auto clock = ParseReferenceClock(reference);
    if (!clock)
        return false;
    std::vector<int> theirs = clock->date;
    theirs.insert(theirs.end(), clock->time.begin(), clock->time.end());
    const std::vector<int> mine = Numbers(Text(ours), u"^(\\d{4}):(\\d{2}):(\\d{2})(?: (\\d{2}):(\\d{2}):(\\d{2}))?$"_qs);
    return !mine.empty() && mine == theirs;
}

// IPTC dates "CCYYMMDD" and times "HHMMSS+HHMM", the zone included.
bool SameIptcDateOrTime(const IptcMetadataItem& item, std::string_view ours, const QJsonValue& reference)
{
    const auto clock = ParseReferenceClock(reference);
    if (!clock)
        return false;
    if (item.IsDateDataset())
        return Numbers(Text(ours), u"^(\\d{4})(\\d{2})(\\d{2})$"_qs) == clock->date;
    const std::vector<int> time = Numbers(Text(ours), u"^(\\d{2})(\\d{2})(\\d{2})([+-])?(\\d{2})?(\\d{2})?$"_qs);
    if (time.size() < 3 || std::vector<int>(time.begin(), time.begin() + 3) != clock->time)
        return false;
    const int zone = time.size() == 6 ? (ours[6] == '-' ? -1 : 1) * (time[4] * 60 + time[5]) : 0;
    return zone == clock->zone.value_or(0);
}

bool SameTexts(const std::vector<std::string_view>& ours, const QJsonValue& reference)
{
    std::vector<std::string> theirs;
    if (reference.isArray())
        for (const QJsonValue& v : reference.toArray())
            theirs.push_back(v.toVariant().toString().toStdString());
    else
        theirs.push_back(reference.toVariant().toString().toStdString());
    return std::vector<std::string>(ours.begin(), ours.end()) == theirs;
}

// A coordinate's degrees, minutes and seconds against exiftool's signed degrees.
bool SameCoordinate(const ExifMetadataItem& item, const ExifMetadataItem* reference, const QJsonValue& degrees)
{
    double value = 0;
    for (DWORD i = 0, scale = 1; i < 3; ++i, scale *= 60) {
        DWORD n = 0, d = 0;
        if (!item.GetRationalAt(i, n, d) || d == 0)
            return false;
        value += double(n) / d / scale;
    }
    const char* letter = reference != nullptr ? reference->GetText() : nullptr;
    if (letter != nullptr && (*letter == 'S' || *letter == 'W'))
        value = -value;
    return std::fabs(value - degrees.toDouble()) < 1e-6;
}

// Sub-seconds are the fraction of the date they belong to, compared as
// fractions: our reader writes "0" for a date without one.
bool SameSubSeconds(const ExifMetadataItem& item, const QJsonValue& reference)
{
    const auto clock = ParseReferenceClock(reference);
    const char* text = item.GetText();
    return clock && text != nullptr && (u"0."_qs + Text(text)).toDouble() == (u"0."_qs + clock->fraction).toDouble();
}

// exiftool shows the Flash structure field by field: fired (bit 0), return
// (bits 1-2), mode (bits 3-4), function (bit 5) and red-eye mode (bit 6).
bool SameFlash(const ExifMetadataItem& item, const Reference& reference)
{
    int flash = 0;
    if (!item.GetInt(flash))
        return false;
    struct Field {
        const char* name;
        int shift;
        int mask;
    } fields[] = {{"FlashFired", 0, 1}, {"FlashReturn", 1, 3}, {"FlashMode", 3, 3}, {"FlashFunction", 5, 1},
                  {"FlashRedEyeMode", 6, 1}};
    for (const Field& f : fields) {
        const auto it = reference.find({"XMP-exif", f.name});
        if (it == reference.end())
            return false;
        const QJsonValue v = it->second.value;
        const int theirs = v.isDouble() ? v.toInt() : v.toString() == u"True" ? 1 : 0;
        if (theirs != ((flash >> f.shift) & f.mask))
            return false;
    }
    return true;
}

// Values that exiftool converts even with -n: APEX apertures become f-numbers
// and the APEX shutter speed becomes seconds; ours keep the stored APEX value.
const std::map<WORD, double (*)(double)> kExifToolConversions = {
    {tags::ApertureValue, [](double v) { return std::pow(2.0, v / 2); }},
    {tags::MaxApertureValue, [](double v) { return std::pow(2.0, v / 2); }},
    {tags::ShutterSpeedValue, [](double v) { return std::pow(2.0, -v); }},
};

bool SameConverted(const ExifMetadataItem& item, double (*convert)(double), const QJsonValue& reference)
{
    double value = 0;
    return item.GetDouble(value) && std::fabs(convert(value) - reference.toDouble()) < 1e-6 * reference.toDouble();
}

bool IsSubSeconds(WORD tag)
{
    return tag == tags::SubSecTime || tag == tags::SubSecTimeOriginal || tag == tags::SubSecTimeDigitized;
}

bool IsExifDate(WORD tag)
{
    return tag == tags::DateTime || tag == tags::DateTimeOriginal || tag == tags::DateTimeDigitized ||
           tag == tags::GpsDateStamp;
}

bool IsCoordinate(WORD tag)
{
    return tag == tags::GpsLatitude || tag == tags::GpsLongitude || tag == tags::GpsDestLatitude ||
           tag == tags::GpsDestLongitude;
}

struct ReadBack {
    std::unique_ptr<ExifMetadata> exif;
    std::unique_ptr<IptcMetadata> iptc;
};

ReadBack ReadPacket(const std::string& packet)
{
    testing::ListPtr list(new CMetadataList);
    auto* item = new CStringMetadataItem(MD_TYPE_XMP, packet);
    list->AddItem(item);
    item->Release();
    ReadBack read;
    std::unique_ptr<QelMetadata> qel;
    list->ReadXmpMetadata(true, read.exif, read.iptc, qel, true);
    return read;
}

std::vector<testing::CameraFile> FilesWithXmp()
{
    std::vector<testing::CameraFile> files;
    for (const fs::path& path : testing::RealPictures())
        if (auto file = testing::ReadCameraFile(path); file && !file->xmp.empty())
            files.push_back(std::move(*file));
    return files;
}

TEST(RealXmpPackets, EveryExifValueReadFromXmpAgreesWithExifTool)
{
    int compared = 0;
    for (const testing::CameraFile& file : FilesWithXmp()) {
        const Reference reference = XmpReference(file.path);
        const ReadBack read = ReadPacket(file.xmp);
        for (const auto& item : *read.exif) {
            const ExifXmpMapEntry* row = FindExifXmpEntry(item->tag);
            ASSERT_NE(row, nullptr) << item->tag;
            ++compared;
            const auto where = [&] { return file.path.string() + " " + row->path; };
            if (item->tag == tags::Flash) {
                EXPECT_TRUE(SameFlash(*item, reference)) << where();
                continue;
            }
            const ExifToolTag* tag = Find(reference, row->path);
            tag = tag != nullptr ? tag : Find(reference, row->path2);
            ASSERT_NE(tag, nullptr) << where() << " is not in exiftool's output";
            const char* text = item->type == TIFF_ASCII ? item->GetText() : nullptr;
            const auto conversion = kExifToolConversions.find(item->tag);
            if (IsExifDate(item->tag))
                EXPECT_TRUE(SameExifDate(text ? text : "", tag->value))
                    << where() << " ours " << (text ? text : "") << " exiftool " << tag->value.toString().toStdString();
            else if (IsSubSeconds(item->tag))
                EXPECT_TRUE(SameSubSeconds(*item, tag->value)) << where();
            else if (IsCoordinate(item->tag))
                EXPECT_TRUE(SameCoordinate(*item, read.exif->FindItem(WORD(item->tag - 1)), tag->value)) << where();
            else if (conversion != kExifToolConversions.end())
                EXPECT_TRUE(SameConverted(*item, conversion->second, tag->value)) << where();
            else
                EXPECT_TRUE(testing::AgreesWithExifTool(*item, LITTLE_ENDIAN_ORDER, tag->value))
                    << where() << " exiftool " << tag->value.toVariant().toString().toStdString();
        }
    }
    EXPECT_GE(compared, 30) << "too few values compared, the check would prove little";
}

TEST(RealXmpPackets, EveryIptcValueReadFromXmpAgreesWithExifTool)
{
    int compared = 0;
    for (const testing::CameraFile& file : FilesWithXmp()) {
        const Reference reference = XmpReference(file.path);
        const ReadBack read = ReadPacket(file.xmp);
        for (const auto& item : *read.iptc) {
            const IptcXmpMapEntry* row = FindIptcXmpEntry(DWORD(item->key));
            ASSERT_NE(row, nullptr) << item->key;
            const ExifToolTag* tag = Find(reference, row->path);
            ASSERT_NE(tag, nullptr) << file.path << " " << row->path << " is not in exiftool's output";
            ++compared;
            const auto values = item->Values();
            if (item->IsDateDataset() || item->IsTimeDataset())
                EXPECT_TRUE(values.size() == 1 && SameIptcDateOrTime(*item, values[0], tag->value))
                    << file.path << " " << row->path << " ours " << (values.empty() ? "" : values[0]) << " exiftool "
                    << tag->value.toString().toStdString();
            else
                EXPECT_TRUE(SameTexts(values, tag->value)) << file.path << " " << row->path << " exiftool "
                                                           << tag->value.toVariant().toString().toStdString();
        }
    }
    EXPECT_GE(compared, 10) << "too few values compared, the check would prove little";
}

} // namespace
} // namespace metadata
