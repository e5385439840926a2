// Value forms of XMP: dates with zones, IPTC dates, GPS values, flash.
#include "imaging/metadata/exif/ExifChain.h"
#include "imaging/metadata/exif/ExifTags.h"
#include "imaging/metadata/xmp/XmpDate.h"
#include "imaging/metadata/xmp/XmpFlash.h"
#include "imaging/metadata/xmp/XmpGps.h"
#include "imaging/metadata/xmp/XmpNamespaces.h"
#include "imaging/metadata/tests/TestTexts.h"
#include "imaging/metadata/tests/XmpTestSupport.h"

#include <gtest/gtest.h>

namespace metadata {
namespace {

using testing::ExifChain;
using testing::ZoneScope;
using namespace xmp;

std::string DateWritten(const char* tz, const char* exifDate, const char* subSeconds)
{
    ZoneScope zone(tz);
    ExifChain chain;
    const auto date = FormatExifDateAsXmp(&chain.Ascii(tags::DateTimeOriginal, exifDate));
    XmpDocument doc;
    int count = 0;
    WriteExifDateTime(doc, kNsExif, "exif:DateTimeOriginal", date.value_or(""), subSeconds, count);
    return doc.GetSimple(kNsExif, "exif:DateTimeOriginal").value_or("<none>");
}

TEST(XmpDate, ExifDatesCarrySubSecondsAndTheZoneInForce)
{
    struct Case {
        const char* tz;
        const char* exif;
        const char* sub;
        const char* xmp;
    } cases[] = {
        {"IST-5:30", "2012:05:03 10:11:12", "25", "2012-05-03T10:11:12.25+05:30"},
        {"PST8PDT", "2012:01:03 10:11:12", "", "2012-01-03T10:11:12-08:00"},
        {"UTC0", "2012:05:03 10:11:12", "", "2012-05-03T10:11:12Z"},
        // Summer pictures get the summer offset, not the standard one.
        {"CET-1CEST,M3.5.0,M10.5.0/3", "2012:07:03 10:11:12", "", "2012-07-03T10:11:12+02:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", "2012:12:03 10:11:12", "", "2012-12-03T10:11:12+01:00"},
        {"UTC0", "2012:05:03", "", "<none>"},
        {"UTC0", "not a date at all!!", "", "<none>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateWritten(c.tz, c.exif, c.sub), c.xmp) << c.tz << " " << c.exif;
}

TEST(XmpDate, ParsesDatesTimesAndZones)
{
    struct Case {
        const char* text;
        bool ok;
        WORD y, mo, d, h, mi, s, ms;
        int bias;
    } cases[] = {
        {"2012-05-03", true, 2012, 5, 3, 0, 0, 0, 0, 0},
        {"2012-5-3T9", true, 2012, 5, 3, 9, 0, 0, 0, 0},
        {"2012-05-03T10:11:12.25+05:30", true, 2012, 5, 3, 10, 11, 12, 25, -330},
        {"2012-05-03T10:11:12.500-08:00", true, 2012, 5, 3, 10, 11, 12, 500, 480},
        {"2012-05-03T10:11:12.5Z", true, 2012, 5, 3, 10, 11, 12, 5, 0},
        {"2012-05-03T10:11:12.1234+01:00", true, 2012, 5, 3, 10, 11, 12, 0, -60},
        {"2012-05-03T10:11+02:00", true, 2012, 5, 3, 10, 11, 0, 0, -120},
        {"2012-05-03T10:1x", true, 2012, 5, 3, 10, 0, 0, 0, 0},
        {"2012-05-03t10:11:12", true, 2012, 5, 3, 10, 11, 12, 0, 0},
        {"2012-05", false, 0, 0, 0, 0, 0, 0, 0, 0},
        {"x012-05-03", false, 0, 0, 0, 0, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SYSTEMTIME t{};
        int bias = 99;
        ASSERT_EQ(ParseXmpDate(c.text, t, bias), c.ok) << c.text;
        if (!c.ok)
            continue;
        EXPECT_EQ((std::vector<int>{t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds, bias}),
                  (std::vector<int>{c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms, c.bias}))
            << c.text;
    }
}

TEST(XmpDate, IptcDateAndTimeBecomeUtc)
{
    struct Case {
        const char* date;
        const char* time;
        bool digital;
        const char* property;
        const char* expected;
    } cases[] = {
        {"20120503", "101112+0200", false, "photoshop:DateCreated", "2012-05-03T08:11:12Z"},
        {"20120503", "101112+0000", false, "photoshop:DateCreated", "2012-05-03T10:11:12Z"},
        {"20120503", "011112+0530", true, "xmp:CreateDate", "2012-05-02T19:41:12Z"},
        {"20121231", "231112-0100", false, "photoshop:DateCreated", "2013-01-01T00:11:12Z"},
        {"20120503", nullptr, false, "photoshop:DateCreated", "2012-05-03T00:00:00Z"},
        {"00000503", "101112+0000", false, "photoshop:DateCreated", nullptr},
        {"2012053", "101112+0000", false, "photoshop:DateCreated", nullptr},
    };
    for (const Case& c : cases) {
        IptcMetadataItem date(IptcKey(2, c.digital ? 62 : 55));
        date.SetValue(c.date);
        IptcMetadataItem time(IptcKey(2, c.digital ? 63 : 60));
        if (c.time != nullptr)
            time.SetValue(c.time);
        XmpDocument doc;
        int count = 0;
        WriteIptcDateTimeAsXmp(doc, &date, c.time ? &time : nullptr, c.digital, count);
        const char* ns = c.digital ? kNsXmp : kNsPhotoshop;
        if (c.expected == nullptr) {
            EXPECT_EQ(count, 0) << c.date;
            EXPECT_FALSE(doc.HasData()) << c.date;
        } else {
            EXPECT_EQ(count, 1);
            EXPECT_EQ(doc.GetSimple(ns, c.property), c.expected) << c.date << " " << (c.time ? c.time : "");
        }
    }
}

TEST(XmpDate, GpsTimeStampTakesTheFirstDateThatParses)
{
    ZoneScope zone("UTC0");
    ExifChain chain;
    ExifMetadataItem& stamp = chain.Add(tags::GpsTimeStamp, TIFF_RATIONAL);
    const DWORD hms[6] = {14, 1, 305, 10, 5999, 100};
    stamp.SetRaw(TIFF_RATIONAL, hms, 3);
    ExifMetadataItem& badDate = chain.Ascii(tags::GpsDateStamp, "2012");
    ExifMetadataItem& original = chain.Ascii(tags::DateTimeOriginal, "2012:05:03 10:11:12");
    XmpDocument doc;
    int count = 0;
    WriteGpsTimeStamp(doc, &stamp, &badDate, &original, nullptr, count);
    EXPECT_EQ(doc.GetSimple(kNsExif, "exif:GPSTimeStamp"), "2012-05-03T14:30:59Z");
    EXPECT_EQ(count, 1);

    const DWORD zeroDen[6] = {14, 0, 30, 1, 0, 1};
    stamp.SetRaw(TIFF_RATIONAL, zeroDen, 3);
    XmpDocument none;
    WriteGpsTimeStamp(none, &stamp, &badDate, &original, nullptr, count);
    EXPECT_FALSE(none.HasData());
    WriteGpsTimeStamp(none, &stamp, nullptr, nullptr, nullptr, count);
    EXPECT_EQ(count, 1);
}

TEST(XmpDate, GpsTimeStampIsUtcUnderAZoneWithSummerTime)
{
    // Pacific time is -08:00 in winter and -07:00 in summer.
    ZoneScope zone("America/Los_Angeles");
    struct Case {
        DWORD hms[3];
        const char* gpsDate;
        const char* original;
        const char* digitized;
        const char* expected;
    } cases[] = {
        {{14, 30, 59}, "2012:05:03", "2012:05:03 07:30:59", nullptr, "2012-05-03T14:30:59Z"},
        // Without a GPS date, the capture's moment in UTC gives the date.
        {{23, 30, 0}, nullptr, "2012:07:01 16:30:00", nullptr, "2012-07-01T23:30:00Z"},
        {{0, 30, 0}, nullptr, "2012:01:15 16:30:00", nullptr, "2012-01-16T00:30:00Z"},
        {{4, 0, 0}, "2012", nullptr, "2012:12:31 20:00:00", "2013-01-01T04:00:00Z"},
    };
    for (const Case& c : cases) {
        ExifChain chain;
        ExifMetadataItem& stamp = chain.Add(tags::GpsTimeStamp, TIFF_RATIONAL);
        const DWORD rationals[6] = {c.hms[0], 1, c.hms[1], 1, c.hms[2], 1};
        stamp.SetRaw(TIFF_RATIONAL, rationals, 3);
        const auto entry = [&chain](WORD tag, const char* text) {
            return text != nullptr ? &chain.Ascii(tag, text) : nullptr;
        };
        const ExifMetadataItem* gpsDate = entry(tags::GpsDateStamp, c.gpsDate);
        const ExifMetadataItem* original = entry(tags::DateTimeOriginal, c.original);
        const ExifMetadataItem* digitized = entry(tags::DateTimeDigitized, c.digitized);
        XmpDocument doc;
        int count = 0;
        WriteGpsTimeStamp(doc, &stamp, gpsDate, original, digitized, count);
        EXPECT_EQ(doc.GetSimple(kNsExif, "exif:GPSTimeStamp"), c.expected) << (c.original ? c.original : c.digitized);
    }
}

std::optional<std::string> Coordinate(const DWORD (&v)[6], const char* ref, int count = 3, char letter = 0)
{
    ExifChain chain;
    if (ref != nullptr)
        chain.Ascii(tags::GpsLatitudeRef, ref);
    ExifMetadataItem& lat = chain.Add(tags::GpsLatitude, TIFF_RATIONAL);
    if (count == 4)
        lat.SetGpsCoordinate(v[0], v[1], v[2], v[3], v[4], v[5], letter);
    else
        lat.SetRaw(TIFF_RATIONAL, v, 3);
    return FormatGpsCoordinateAsXmp(lat, FindExifEntry(chain.Head(), tags::GpsLatitudeRef));
}

TEST(XmpGps, CoordinatesAreWrittenWithTheirHemisphere)
{
    EXPECT_EQ(Coordinate({51, 1, 30, 1, 15, 1}, "N"), "51,30,15N");
    EXPECT_EQ(Coordinate({51, 1, 3050, 100, 0, 1}, "N"), "51,30.500000000000N");
    EXPECT_EQ(Coordinate({51, 1, 30, 1, 15, 1}, "s", 4, 'w'), "51,30,15W") << "the fourth value's letter wins";
    EXPECT_EQ(Coordinate({51, 1, 30, 1, 15, 1}, nullptr), "51,30,15");
    EXPECT_EQ(Coordinate({51, 1, 30, 0, 15, 1}, "N"), std::nullopt);
    // Decimal degrees keep their fraction in the minutes: 51.7 degrees is 51 deg 42 min.
    EXPECT_EQ(Coordinate({517, 10, 0, 1, 0, 1}, "N"), "51,42.000000000000N");
    EXPECT_EQ(Coordinate({1234567, 100000, 0, 1, 0, 1}, "E"), "12,20.740200000000E");
}

TEST(XmpGps, CoordinatesAreReadBackAsRationals)
{
    struct Case {
        const char* text;
        bool linked;
        std::vector<DWORD> values; // empty: an entry without values
        char ref;
    } cases[] = {
        {"51,30.5N", true, {51, 1, 30, 1, 300, 10}, 'N'},
        {"51,30,15S", true, {51, 1, 30, 1, 15, 1}, 'S'},
        {"51,30N", true, {51, 1, 30, 1, 0, 1}, 'N'},
        {"8,15.1234567891E", true, {8, 1, 15, 1, 74074073, 10000000}, 'E'},
        {"12,x", true, {}, 0},
        {"1,2", false, {}, 0},
        {"1,2,3,4", false, {}, 0},
    };
    for (const Case& c : cases) {
        ExifChain chain;
        chain.Ascii(tags::Make, "first");
        SetGpsCoordinateFromXmp(chain.HeadRef(), tags::GpsLatitude, c.text);
        SetGpsRefFromXmp(chain.HeadRef(), tags::GpsLatitudeRef, c.text);
        const ExifMetadataItem* lat = FindExifEntry(chain.Head(), tags::GpsLatitude);
        ASSERT_EQ(lat != nullptr, c.linked) << c.text;
        if (lat == nullptr)
            continue;
        EXPECT_EQ(chain.Head()->next, lat) << "new entries go to the end";
        ASSERT_EQ(lat->count, c.values.empty() ? 0u : 3u) << c.text;
        for (DWORD i = 0; i < lat->count; ++i) {
            DWORD n = 0, d = 0;
            lat->GetRationalAt(i, n, d);
            EXPECT_EQ(n, c.values[2 * i]) << c.text << " value " << i;
            EXPECT_EQ(d, c.values[2 * i + 1]) << c.text << " value " << i;
        }
        const ExifMetadataItem* ref = FindExifEntry(chain.Head(), tags::GpsLatitudeRef);
        if (c.ref == 0) {
            EXPECT_EQ(ref, nullptr);
        } else {
            ASSERT_NE(ref, nullptr);
            EXPECT_EQ(std::string(ref->GetText()), std::string(1, c.ref));
        }
    }
}

TEST(XmpGps, VersionNeedsFourNumbers)
{
    ExifChain chain;
    ExifMetadataItem& v = chain.Add(tags::GpsVersionId, TIFF_BYTE);
    const BYTE bytes[4] = {2, 2, 0, 0};
    v.SetRaw(TIFF_BYTE, bytes, 4);
    EXPECT_EQ(FormatGpsVersion(v), "2.2.0.0");
    for (const char* bad : {"2.2.0", "2.2.0.0.1", "2..0.0", "a.2.0.0", ""}) {
        ExifChain fresh;
        EXPECT_FALSE(SetGpsVersionFromXmp(fresh.HeadRef(), bad)) << bad;
        EXPECT_EQ(fresh.Head(), nullptr) << bad;
    }
    ExifChain fresh;
    ASSERT_TRUE(SetGpsVersionFromXmp(fresh.HeadRef(), "2.3.0.1"));
    EXPECT_EQ(FormatGpsVersion(*fresh.Head()), "2.3.0.1");
}

TEST(XmpFlash, ValuesRoundTripThroughTheStructure)
{
    for (WORD value : {WORD(0x19), WORD(0x00), WORD(0x07), WORD(0x5F), WORD(0x41)}) {
        ExifChain chain;
        chain.Add(tags::Flash, TIFF_SHORT).SetShort(value);
        XmpDocument doc;
        doc.SetSimple(kNsExif, "exif:Flash", "24"); // a plain value in the way
        int count = 0;
        WriteFlashStruct(doc, *chain.Head(), count);
        EXPECT_EQ(count, 1);
        ExifChain back;
        ReadFlashStruct(doc, back.HeadRef());
        int read = -1;
        ASSERT_NE(back.Head(), nullptr);
        back.Head()->GetInt(read);
        // Bit 1 means nothing without bit 2 (no return detection), so it is not kept.
        EXPECT_EQ(read, (value & 0x04) ? value : (value & ~0x02)) << value;
    }
    ExifChain chain;
    chain.Add(tags::Flash, TIFF_SHORT).SetShort(0x19);
    XmpDocument doc;
    int count = 0;
    WriteFlashStruct(doc, *chain.Head(), count);
    EXPECT_EQ(doc.GetStructField(kNsExif, "exif:Flash", "exif:Fired"), "True");
    EXPECT_EQ(doc.GetStructField(kNsExif, "exif:Flash", "exif:Return"), "0");
    EXPECT_EQ(doc.GetStructField(kNsExif, "exif:Flash", "exif:Mode"), "3");
    EXPECT_EQ(doc.GetStructField(kNsExif, "exif:Flash", "exif:Function"), "False");
    EXPECT_EQ(doc.GetStructField(kNsExif, "exif:Flash", "exif:RedEyeMode"), "False");
}

TEST(XmpEncodings, NumbersIgnoreACommaLocale)
{
    testing::CommaLocale comma;
    ASSERT_TRUE(testing::CommaLocale::Active());
    EXPECT_EQ(Coordinate({51, 1, 3050, 100, 0, 1}, "N"), "51,30.500000000000N");
    ExifChain chain;
    SetGpsCoordinateFromXmp(chain.HeadRef(), tags::GpsLatitude, "45,30.5N");
    DWORD n = 0, d = 0;
    ASSERT_TRUE(chain.Head()->GetRationalAt(2, n, d));
    EXPECT_EQ(n, 300u);
    EXPECT_EQ(d, 10u);
    EXPECT_EQ(DateWritten("IST-5:30", "2012:05:03 10:11:12", "25"), "2012-05-03T10:11:12.25+05:30");
}

} // namespace
} // namespace metadata
