// Display texts of EXIF values and values typed by users.
#include "imaging/metadata/exif/ExifTagCatalogue.h"
#include "imaging/metadata/exif/ExifValueText.h"
#include "imaging/metadata/tests/TestTexts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace metadata {
namespace {

struct TextCase {
    const char* name;
    std::function<void(ExifMetadataItem&)> set;
    WORD tag;
    const char16_t* shown;
};

ExifMetadataItem Build(const TextCase& c)
{
    ExifMetadataItem e(c.tag, 0);
    c.set(e);
    e.tag = c.tag;
    return e;
}

class FormatExifValueTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(FormatExifValueTest, Shows)
{
    testing::CommaLocale comma;
    ExifMetadataItem e = Build(GetParam());
    std::u16string out;
    ASSERT_TRUE(FormatExifValue(e, out, 256, &testing::kTexts));
    EXPECT_EQ(out, GetParam().shown);
}

const TextCase kTextCases[] = {
    {"exposure", [](auto& e) { e.SetRational(1, 250); }, 0x829A, u"1/250 s"},
    {"exposureDecimal", [](auto& e) { e.SetRational(10, 2500); }, 0x829A, u"0.004 s"},
    {"fnumber", [](auto& e) { e.SetRational(28, 10); }, 0x829D, u"f/2.8"},
    {"aperture", [](auto& e) { e.SetRational(4, 1); }, 0x9202, u"f/4"},
    {"shutterSlow", [](auto& e) { e.SetSRational(-1, 1); }, 0x9201, u"2.000000 s"},
    {"shutterFast", [](auto& e) { e.SetSRational(8, 1); }, 0x9201, u"1/256 s"},
    {"twoShorts", [](auto& e) { const WORD v[2] = {3, 4}; e.SetRaw(TIFF_SHORT, v, 2); }, 0x0102, u"(3,4)"},
    {"oneShort", [](auto& e) { e.SetShort(3); }, 0x0102, u"3"},
    {"zeroDenominator", [](auto& e) { e.SetRational(5, 0); }, 0x011A, u"#35407"},
    {"gps", [](auto& e) { e.SetGpsCoordinate(35, 1, 30, 1, 0, 1, 'N'); }, 0xB002, u"35, 30' 0.000000\"N"},
    {"gpsDecimalDegrees", [](auto& e) { e.SetGpsCoordinate(517, 10, 0, 1, 0, 1, 0); }, 0xB002,
     u"51, 42' 0.000000\""},
    {"gpsDecimalMinutes", [](auto& e) { e.SetGpsCoordinate(51, 1, 305, 10, 0, 1, 0); }, 0xB004,
     u"51, 30' 30.000000\""},
    {"flash", [](auto& e) { e.SetShort(0x19); }, 0x9209, u"#35214 #35220"},
    {"flashReturn", [](auto& e) { e.SetShort(0x07); }, 0x9209, u"#35214, #35216 "},
    {"version", [](auto& e) { e.SetUndefined("0221", 4); }, 0x9000, u"2.21"},
    {"version22", [](auto& e) { e.SetUndefined("0220", 4); }, 0xA000, u"2.2"},
    {"components", [](auto& e) { e.SetUndefined("\1\2\3\0", 4); }, 0x9101, u"YCbCr"},
    {"orientation", [](auto& e) { e.SetShort(6); }, 0x0112, u"#35209"},
    {"orientationOutOfRange", [](auto& e) { e.SetShort(9); }, 0x0112, u"9"},
    {"lightSource", [](auto& e) { e.SetShort(17); }, 0x9208, u"#35230"},
    {"unicodeComment", [](auto& e) { e.SetUndefined("UNICODE\0h\0i\0", 12); }, 0x9286, u"hi"},
    {"asciiComment", [](auto& e) { e.SetUndefined("ASCII\0\0\0caf\xE9", 12); }, 0x9286, u"café"},
    {"unknownCode", [](auto& e) { e.SetUndefined("XXXXXXXXabc", 11); }, 0x9286, u""},
    {"gpsTime", [](auto& e) { const DWORD v[6] = {10, 1, 5, 1, 7, 1}; e.SetRaw(TIFF_RATIONAL, v, 3); }, 0xB007,
     u"10: 5: 7"},
    {"speedRef", [](auto& e) { e.SetAscii(u"K"); }, 0xB00C, u"#35250"},
    {"subjectArea", [](auto& e) { const WORD v[2] = {10, 0xFFFF}; e.SetRaw(TIFF_SHORT, v, 2); }, 0x9214,
     u"#35241 x= 10, y= -1"},
    {"undefinedBytes", [](auto& e) { e.SetUndefined("\x01\xAB", 2); }, 0xC000, u"(01,ab)"},
    {"srationalFraction", [](auto& e) { e.SetSRational(-1, 3); }, 0x9204, u"-1/3"},
};

INSTANTIATE_TEST_SUITE_P(Tags, FormatExifValueTest, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormatExifValue, FailuresAndCapacity)
{
    ExifMetadataItem comment(0x9286, TIFF_UNDEFINED);
    comment.SetUndefined("UNICODE", 7);
    std::u16string out;
    EXPECT_FALSE(FormatExifValue(comment, out, 64, &testing::kTexts)) << "7 bytes cannot hold the code";
    ExifMetadataItem many(0x0102, TIFF_SHORT);
    const WORD v[4] = {1000, 2000, 3000, 4000};
    many.SetRaw(TIFF_SHORT, v, 4);
    EXPECT_FALSE(FormatExifValue(many, out, 8, &testing::kTexts));
    EXPECT_LT(out.size(), 8u);
    ExifMetadataItem jis(0x9286, TIFF_UNDEFINED);
    jis.SetUndefined("JIS\0\0\0\0\0\x93\xfa", 10);
    ASSERT_TRUE(FormatExifValue(jis, out, 64, &testing::kTexts));
    EXPECT_EQ(out, u"日");
}

TEST(FormatExifRawValue, EnumeratedTagsGiveTheirNumbers)
{
    std::u16string out;
    ExifMetadataItem orientation(0x0112, TIFF_SHORT);
    orientation.SetShort(6);
    ASSERT_TRUE(FormatExifRawValue(orientation, out, 32));
    EXPECT_EQ(out, u"6");
    ExifMetadataItem ref(0xB00C, TIFF_ASCII);
    ref.SetAscii(u"KM");
    ASSERT_TRUE(FormatExifRawValue(ref, out, 32));
    EXPECT_EQ(out, u"K");
    ExifMetadataItem wrongType(0x0112, TIFF_LONG);
    wrongType.SetLong(6);
    ASSERT_TRUE(FormatExifRawValue(wrongType, out, 32));
    EXPECT_EQ(out, u"");
    ExifMetadataItem other(0x829A, TIFF_RATIONAL);
    EXPECT_FALSE(FormatExifRawValue(other, out, 32));
}

TEST(SetExifValueFromText, GpsAndComments)
{
    testing::CommaLocale comma;
    ExifMetadataItem lat(0xB002, TIFF_RATIONAL);
    const std::u16string text = u"51, 30' 15.1234567\"";
    ASSERT_TRUE(SetExifValueFromText(lat, text.c_str(), text.size() * 2));
    DWORD n = 0, d = 0;
    lat.GetRationalAt(2, n, d);
    EXPECT_EQ(d, 10000000u);
    EXPECT_EQ(n, 151234567u);
    lat.GetRationalAt(0, n, d);
    EXPECT_EQ(n, 51u);
    ASSERT_TRUE(SetExifValueFromText(lat, u"", 0));
    EXPECT_EQ(lat.count, 3u);

    ExifMetadataItem comment(0x9286, TIFF_UNDEFINED);
    ASSERT_TRUE(SetExifValueFromText(comment, u"hé", 4));
    EXPECT_EQ(comment.count, 12u);
    ExifMetadataItem fl(0x920A, TIFF_DOUBLE);
    ASSERT_TRUE(SetExifValueFromText(fl, u"1.5", 6));
    double v = 0;
    fl.GetDouble(v);
    EXPECT_EQ(v, 1.5);
    EXPECT_FALSE(SetExifValueFromText(fl, nullptr, 0));
}

TEST(ExifTagCatalogue, NamesGroupsAndFlags)
{
    EXPECT_EQ(ExifTagCatalogueSize(), 116);
    EXPECT_EQ(GetExifTagNameId(1), 35001u);
    EXPECT_EQ(GetExifTagNameId(34864), 37828u);
    EXPECT_EQ(GetExifTagNameId(45082), 35090u);
    EXPECT_EQ(GetExifTagNameId(41996), 35122u);
    EXPECT_EQ(GetExifTagGroup(0xB001), 3);
    EXPECT_EQ(GetExifTagGroup(37500), 12);
    EXPECT_EQ(GetExifTagGroup(0x1234), -1);
    EXPECT_EQ(GetExifTagFlags(306), EXIF_TAG_TEXT);
    EXPECT_TRUE(IsCommonExifTag(45069));
    EXPECT_EQ(GetExifTagName(&testing::kTexts, 0x1234), u"1234");
    EXPECT_EQ(GetExifTagName(&testing::kTexts, 0xabcd), u"ABCD");
    std::u16string group = u"unchanged";
    EXPECT_FALSE(GetExifGroupName(&testing::kTexts, 7, group));
    EXPECT_EQ(group, u"unchanged");
    EXPECT_TRUE(GetExifGroupName(&testing::kTexts, 12, group));
    EXPECT_EQ(group, u"#35310");
}

TEST(ResourceText, MissingModuleOrTextIsEmpty)
{
    EXPECT_EQ(LoadResourceText(nullptr, 35001), u"");
    auto previous = SetLanguageTexts(std::make_shared<testing::NumberedTexts>());
    EXPECT_EQ(LoadResourceText(nullptr, 35001), u"#35001");
    SetLanguageTexts(previous);
}

} // namespace
} // namespace metadata
