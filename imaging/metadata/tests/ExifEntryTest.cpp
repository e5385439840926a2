// EXIF entries: storage, numeric access and the text forms the XMP mapping uses.
#include "imaging/metadata/exif/ExifMetadata.h"
#include "imaging/metadata/tests/TestTexts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace metadata {
namespace {

using Entry = std::unique_ptr<ExifMetadataItem>;

Entry Make(WORD tag, WORD type) { return Entry(new ExifMetadataItem(tag, type)); }

TEST(ExifEntry, AsciiIsInlineUpToFourBytes)
{
    struct Case { const char* text; DWORD count; bool inlined; };
    for (const Case& c : {Case{"abc", 4, true}, Case{"abcd", 5, false}, Case{"", 0, true}}) {
        Entry e(ExifMetadataItem::ConstructFromData(270, TIFF_ASCII, c.text, -1));
        EXPECT_EQ(e->count, c.count) << c.text;
        EXPECT_EQ(e->IsInline(), c.inlined) << c.text;
        if (c.count) {
            EXPECT_STREQ(e->GetText(), c.text);
        }
    }
    // Text stops at the first zero byte even when the length says more.
    Entry e(ExifMetadataItem::ConstructFromData(270, TIFF_ASCII, "ab\0cd", 5));
    EXPECT_EQ(e->count, 3u);
}

TEST(ExifEntry, InvalidTypeCopiesAsEmpty)
{
    ExifMetadataItem bad(5, 13);
    Entry copy(ExifMetadataItem::ConstructCopy(bad));
    EXPECT_EQ(copy->tag, 0);
    EXPECT_EQ(copy->type, 0);
}

TEST(ExifEntry, CopiesAreDeep)
{
    auto a = Make(0x829A, TIFF_RATIONAL);
    a->SetRational(1, 250);
    ExifMetadataItem b(*a);
    a->SetRational(1, 60);
    DWORD n = 0, d = 0;
    ASSERT_TRUE(b.GetRationalAt(0, n, d));
    EXPECT_EQ(d, 250u);
}

TEST(ExifEntry, NumericReadsByType)
{
    auto r = Make(1, TIFF_RATIONAL);
    int i = 0;
    double v = 0;
    r->SetRational(1, 0);
    EXPECT_FALSE(r->GetInt(i));
    r->SetRational(7, 2);
    EXPECT_TRUE(r->GetInt(i));
    EXPECT_EQ(i, 3);
    auto s = Make(1, TIFF_SRATIONAL);
    s->SetSRational(-1, 3);
    ASSERT_TRUE(s->GetDouble(v));
    EXPECT_NEAR(v, -1.0 / 3, 1e-12);
    s->SetSRational(-2147483647 - 1, -1); // must not trap
    EXPECT_TRUE(s->GetInt(i));
    auto ss = Make(1, TIFF_SSHORT);
    ss->SetSShort(-5);
    EXPECT_TRUE(ss->GetInt(i));
    EXPECT_EQ(i, -5);
    auto a = Make(1, TIFF_ASCII);
    a->SetAscii(u"12.5");
    EXPECT_TRUE(a->GetDouble(v));
    EXPECT_EQ(v, 12.5);
}

TEST(ExifEntry, DateTime)
{
    auto e = Make(36867, TIFF_ASCII);
    e->SetAscii(u"2012:05:03 10:11:12");
    SYSTEMTIME t{};
    ASSERT_TRUE(e->GetDateTime(t));
    EXPECT_EQ(t.wYear, 2012);
    EXPECT_EQ(t.wSecond, 12);
    e->SetAscii(u"2012:05:03 10:11:xx");
    EXPECT_FALSE(e->GetDateTime(t));
    auto d = Make(0xB01D, TIFF_ASCII);
    d->SetAscii(u"2012:05:03");
    ASSERT_TRUE(d->GetDateTime(t));
    EXPECT_EQ(t.wDay, 3);
}

TEST(ExifEntry, GpsCoordinateCarriesTheReferenceLetter)
{
    auto e = Make(0xB002, TIFF_RATIONAL);
    e->SetGpsCoordinate(51, 1, 30, 1, 15, 1, 'N');
    EXPECT_EQ(e->count, 4u);
    EXPECT_EQ(e->ValueSize(), 32u);
    EXPECT_EQ(e->Bytes()[24], 'N');
    e->SetGpsCoordinate(51, 1, 30, 1, 15, 1, 0);
    EXPECT_EQ(e->count, 3u);
}

struct ParseCase {
    WORD type;
    const char* text;
    bool ok;
    int64_t first; // numerator or value
    int64_t second;
};

class ParseValueTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseValueTest, ParsesOrRefuses)
{
    const ParseCase& c = GetParam();
    ExifMetadataItem e(1, c.type);
    BYTE out[8] = {};
    ASSERT_EQ(e.ParseValue(out, c.text), c.ok) << c.text;
    if (!c.ok)
        return;
    int32_t words[2];
    std::memcpy(words, out, 8);
    switch (c.type) {
    case TIFF_SHORT: EXPECT_EQ(out[0] | (out[1] << 8), c.first); break;
    case TIFF_SSHORT: EXPECT_EQ(int16_t(out[0] | (out[1] << 8)), c.first); break;
    case TIFF_LONG: EXPECT_EQ(uint32_t(words[0]), c.first); break;
    default: EXPECT_EQ(words[0], c.first); EXPECT_EQ(words[1], c.second);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, ParseValueTest,
    ::testing::Values(ParseCase{TIFF_SHORT, "+5", false, 0, 0}, ParseCase{TIFF_SSHORT, "+5", true, 5, 0},
                      ParseCase{TIFF_SSHORT, "-7", true, -7, 0}, ParseCase{TIFF_RATIONAL, "12/0", true, 12, 0},
                      ParseCase{TIFF_RATIONAL, "12", false, 0, 0}, ParseCase{TIFF_RATIONAL, "-1/2", false, 0, 0},
                      ParseCase{TIFF_SRATIONAL, "-1/2", true, -1, 2},
                      ParseCase{TIFF_LONG, "4294967294", true, 4294967294, 0},
                      ParseCase{TIFF_LONG, "4294967295", false, 0, 0},
                      ParseCase{TIFF_LONG, "4294967296", false, 0, 0},
                      ParseCase{TIFF_LONG, "18446744073709551617", false, 0, 0},
                      ParseCase{TIFF_SLONG, "2147483647", false, 0, 0},
                      ParseCase{TIFF_SLONG, "-2147483648", false, 0, 0},
                      ParseCase{TIFF_SLONG, "2147483646", true, 2147483646, 0},
                      ParseCase{TIFF_SRATIONAL, "1/2147483647", false, 0, 0},
                      ParseCase{TIFF_ASCII, "x", false, 0, 0}, ParseCase{TIFF_SHORT, "", false, 0, 0}));

TEST(ExifEntry, DecimalAndIntegerShapes)
{
    EXPECT_TRUE(ExifMetadataItem::IsDecimal("-1.25"));
    EXPECT_FALSE(ExifMetadataItem::IsDecimal("1.2.3"));
    EXPECT_FALSE(ExifMetadataItem::IsDecimal("1e5"));
    EXPECT_TRUE(ExifMetadataItem::IsInteger("-3", true));
    EXPECT_FALSE(ExifMetadataItem::IsInteger("-3", false));
    EXPECT_TRUE(ExifMetadataItem::IsAllZeros("000"));
}

TEST(ExifEntry, SetFromXmpTextsSkipsEmptyAndBadTexts)
{
    auto e = Make(0x8827, TIFF_SHORT);
    ASSERT_TRUE(e->SetFromXmpTexts({"1", "", "x", "3"}));
    EXPECT_EQ(e->count, 2u);
    EXPECT_EQ(e->GetUnsignedAt(0), 1u);
    EXPECT_EQ(e->GetUnsignedAt(1), 3u);
    EXPECT_FALSE(e->SetFromXmpTexts({"x"}));
    EXPECT_EQ(e->count, 0u);
    EXPECT_TRUE(e->SetFromXmpTexts({}));
}

TEST(ExifEntry, SetFromXmpTextByType)
{
    auto comment = Make(37510, TIFF_UNDEFINED);
    ASSERT_TRUE(comment->SetFromXmpText("hé"));
    EXPECT_EQ(comment->count, 12u);
    EXPECT_EQ(std::memcmp(comment->Bytes(), "UNICODE\0h\0\xE9\0", 12), 0);
    auto source = Make(41728, TIFF_UNDEFINED);
    EXPECT_TRUE(source->SetFromXmpText("3"));
    EXPECT_EQ(source->Bytes()[0], 3);
    auto maker = Make(37500, TIFF_UNDEFINED);
    EXPECT_FALSE(maker->SetFromXmpText("3"));
    auto d = Make(1, TIFF_DOUBLE);
    EXPECT_TRUE(d->SetFromXmpText("2.5"));
    double v = 0;
    d->GetDouble(v);
    EXPECT_EQ(v, 2.5);
}

TEST(ExifEntry, FormatValueAtIsLocaleIndependent)
{
    testing::CommaLocale comma;
    ASSERT_TRUE(testing::CommaLocale::Active());
    auto r = Make(0x829A, TIFF_RATIONAL);
    r->SetRational(1, 250);
    auto f = Make(1, TIFF_DOUBLE);
    f->SetDouble(2.5);
    auto maker = Make(37500, TIFF_UNDEFINED);
    maker->SetUndefined("abcdef", 6);
    char buffer[32];
    ASSERT_TRUE(r->FormatValueAt(buffer, sizeof buffer, 0));
    EXPECT_STREQ(buffer, "1/250");
    ASSERT_TRUE(f->FormatValueAt(buffer, sizeof buffer, 0));
    EXPECT_STREQ(buffer, "2.5");
    EXPECT_FALSE(maker->FormatValueAt(buffer, sizeof buffer, 0));
    EXPECT_FALSE(r->FormatValueAt(buffer, 4, 0)) << "a text that does not fit fails";
    EXPECT_FALSE(r->FormatValueAt(buffer, sizeof buffer, 1));
    // Reading back under the same locale keeps the point.
    EXPECT_TRUE(f->SetFromXmpText("0.25"));
    double v = 0;
    f->GetDouble(v);
    EXPECT_EQ(v, 0.25);
}

TEST(ExifTable, SortedInsertAndLists)
{
    ExifMetadata table;
    for (WORD tag : {WORD(0xB002), WORD(0x0112), WORD(0x829A)})
        table.InsertSorted(new ExifMetadataItem(tag, TIFF_SHORT));
    EXPECT_EQ(table.GetAt(0)->tag, 0x0112);
    ExifMetadataItem* list = table.ToEntryList();
    EXPECT_EQ(list->tag, 0xB002);
    EXPECT_EQ(list->next->tag, 0x829A);
    FreeEntryList(list);
    ExifMetadataItem* linked = table.LinkEntries();
    EXPECT_EQ(linked, table.GetAt(0));
    EXPECT_EQ(linked->next->next->next, nullptr);
    EXPECT_EQ(table.FindItem(0x829A), table.GetAt(1));
    EXPECT_EQ(table.FindItem(1), nullptr);
}

} // namespace
} // namespace metadata
