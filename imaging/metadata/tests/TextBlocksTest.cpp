// IPTC datasets, own fields and media properties.
#include "imaging/metadata/iptc/IptcMetadata.h"
#include "imaging/metadata/iptc/QelMetadata.h"
#include "imaging/metadata/media/MediaMetadata.h"
#include "imaging/metadata/tests/TestTexts.h"

#include <gtest/gtest.h>

namespace metadata {
namespace {

TEST(Iptc, DisplayTextsOfCodedDatasets)
{
    struct Case { LONG key; const char* value; const char16_t* shown; };
    for (const Case& c : {Case{IptcKey(2, 10), "5", u"Normal"}, Case{IptcKey(2, 10), "3", u"3"},
                          Case{IptcKey(2, 75), "p", u"evening"}, Case{IptcKey(2, 120), "caf\xC3\xA9", u"café"}}) {
        IptcMetadataItem node(c.key);
        node.SetValue(c.value);
        std::u16string out;
        ASSERT_TRUE(node.GetDisplayText(out, 64));
        EXPECT_EQ(out, c.shown);
    }
    IptcMetadataItem empty(IptcKey(2, 120));
    std::u16string out;
    EXPECT_FALSE(empty.GetDisplayText(out, 64));
}

TEST(Iptc, JoinsWhileValuesFit)
{
    IptcMetadataItem keywords(IptcKey(2, 25));
    keywords.SetValues({"a", "b", "c"});
    std::u16string out;
    ASSERT_TRUE(keywords.GetTextJoined(out, 64));
    EXPECT_EQ(out, u"a,b,c");
    ASSERT_TRUE(keywords.GetTextJoined(out, 7));
    EXPECT_EQ(out, u"a,b");
}

TEST(Iptc, LengthLimitsCutAtCharacterBoundaries)
{
    IptcMetadataItem country(IptcKey(2, 100));
    country.SetText(u"Deutschland");
    EXPECT_EQ(country.Values().at(0), "Deu");
    country.SetText(u"Aé"); // 'A' + two bytes: a cut at 3 would be fine, at 2 it would split
    EXPECT_EQ(country.Values().at(0), "A\xC3\xA9");
    country.SetText(u"AAé");
    EXPECT_EQ(country.Values().at(0), "AA") << "the two-byte character does not fit in 3 bytes";
    IptcMetadataItem unknown(IptcKey(2, 199));
    unknown.SetText(u"anything");
    EXPECT_EQ(unknown.Values().at(0), "");
}

TEST(Iptc, DateAndTimeForms)
{
    IptcMetadataItem time(IptcKey(2, 60));
    SYSTEMTIME t{};
    t.wHour = 14;
    t.wMinute = 5;
    t.wSecond = 9;
    ASSERT_TRUE(time.SetDateTime(t, -330));
    EXPECT_EQ(time.Values().at(0), "140509-0530");
    SYSTEMTIME back{};
    int zone = 0;
    ASSERT_TRUE(time.GetTime(back, zone));
    EXPECT_EQ(zone, -330);
    EXPECT_EQ(back.wMinute, 5);

    IptcMetadataItem date(IptcKey(2, 55));
    t.wYear = 2012;
    t.wMonth = 5;
    t.wDay = 3;
    ASSERT_TRUE(date.SetDateTime(t, 0));
    EXPECT_EQ(date.Values().at(0), "20120503");
    ASSERT_TRUE(date.GetDate(back));
    EXPECT_EQ(back.wYear, 2012);
    date.SetValue("2012053x");
    EXPECT_FALSE(date.GetDate(back));

    IptcMetadataItem caption(IptcKey(2, 120));
    caption.SetValue("keep");
    EXPECT_FALSE(caption.SetDateTime(t, 0));
    EXPECT_TRUE(caption.Values().empty());
}

TEST(Iptc, SetTextsOnlyForRepeatableDatasets)
{
    IptcMetadataItem title(IptcKey(2, 5));
    title.SetValue("old");
    EXPECT_FALSE(title.SetTexts({u"a", u"b"}));
    EXPECT_EQ(title.Values().at(0), "old");
    IptcMetadataItem keywords(IptcKey(2, 25));
    ASSERT_TRUE(keywords.SetTexts({u"a", u"b"}));
    EXPECT_EQ(keywords.count, 2);
}

TEST(Iptc, TableSortsByUnsignedKey)
{
    IptcMetadata table;
    table.InsertSorted(new IptcMetadataItem(IptcKey(2, 120)));
    table.InsertSorted(new IptcMetadataItem(IptcKey(99, 1)));
    table.InsertSorted(new IptcMetadataItem(IptcKey(2, 5)));
    EXPECT_EQ(table.GetAt(0)->key, IptcKey(99, 1));
    EXPECT_EQ(table.GetAt(2)->key, IptcKey(2, 120));
    IptcMetadataItem* list = table.ToEntryList();
    IptcMetadata copy(list);
    FreeEntryList(list);
    EXPECT_EQ(copy.GetCount(), 3);
}

TEST(OwnFields, IntegersAndFlags)
{
    struct Case { LONG field; const char* value; bool ok; int result; };
    for (const Case& c : {Case{QEL_RATING, "4", true, 4}, Case{QEL_RATING, "6", false, 0},
                          Case{QEL_TAGGED, "true", true, 1}, Case{QEL_IMAGE_EDITED, "FALSE", true, 0},
                          Case{QEL_CAPTION, "1", false, 0}}) {
        QelMetadataItem node(c.field);
        node.SetValue(c.value);
        int v = -1;
        EXPECT_EQ(node.GetInt(v), c.ok) << c.field << c.value;
        if (c.ok) {
            EXPECT_EQ(v, c.result);
        }
    }
    QelMetadataItem caption(QEL_CAPTION);
    EXPECT_FALSE(caption.SetBool(true));
}

TEST(OwnFields, ListsFromXmpKeepNonEmptyTexts)
{
    QelMetadataItem keywords(QEL_KEYWORDS);
    ASSERT_TRUE(keywords.SetTextsFromXmp({"", "x"}));
    EXPECT_EQ(keywords.count, 1);
    EXPECT_EQ(keywords.Values().at(0), "x");
    ASSERT_TRUE(keywords.SetTextsFromXmp({"a", "", "b"}));
    EXPECT_EQ(keywords.count, 2);
    QelMetadataItem caption(QEL_CAPTION);
    EXPECT_FALSE(caption.SetTextsFromXmp({"a", "b"}));
    std::string joined;
    ASSERT_TRUE(keywords.GetText(joined, 64));
    EXPECT_EQ(joined, "a,b");
}

TEST(Media, DisplayTexts)
{
    struct Case { WORD tag; WORD type; double value; const char16_t* shown; };
    for (const Case& c : {Case{0xF001, TIFF_DOUBLE, 125.7, u"2:05"}, Case{0xF108, TIFF_LONG, 59, u"0:59"},
                          Case{0xF000, TIFF_LONG, 5, u"#35289"}, Case{0xF000, TIFF_LONG, 0, u"#35286"},
                          Case{0xF000, TIFF_LONG, 3, u"#35288"}, Case{0xF003, TIFF_SHORT, 7, u"7"},
                          Case{0xF003, TIFF_SHORT, 2, u"#35291"}}) {
        MediaMetadataItem e(c.tag, c.type);
        if (c.type == TIFF_DOUBLE)
            e.SetDouble(c.value);
        else if (c.type == TIFF_LONG)
            e.SetLong(DWORD(c.value));
        else
            e.SetShort(WORD(c.value));
        std::u16string out;
        ASSERT_TRUE(FormatMediaValue(e, out, 64, &testing::kTexts)) << c.tag;
        EXPECT_EQ(out, c.shown) << c.tag;
    }
}

TEST(Media, TableAndTextSetters)
{
    MediaMetadataItem* list = new MediaMetadataItem(0xF108, TIFF_LONG);
    list->next = new MediaMetadataItem(0xF000, TIFF_LONG);
    MediaMetadata table(list);
    FreeEntryList(list);
    EXPECT_EQ(table.GetAt(0)->tag, 0xF000);

    MediaMetadataItem sbyte(0xF200, TIFF_SBYTE);
    EXPECT_FALSE(Media::FormatFromText(sbyte, u"5", 2)) << "refused without any dialog";
    MediaMetadataItem shorts(0xF003, TIFF_SHORT);
    EXPECT_TRUE(Media::FormatFromText(shorts, u"12", 4));
    EXPECT_EQ(shorts.GetUnsignedAt(0), 12u);
}

} // namespace
} // namespace metadata
