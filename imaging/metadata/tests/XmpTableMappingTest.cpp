// The picture document's XMP mapping: tables, value conversions, and reading
// a page's packet over its native EXIF and IPTC.
#include "imaging/metadata/exif/ExifTags.h"
#include "imaging/metadata/model/PayloadItems.h"
#include "imaging/metadata/xmp/XmpConversions.h"
#include "imaging/metadata/xmp/XmpDate.h"
#include "imaging/metadata/xmp/XmpMapTables.h"
#include "imaging/metadata/xmp/XmpNamespaces.h"
#include "imaging/metadata/xmp/XmpOwnFields.h"
#include "imaging/metadata/tests/CameraFiles.h"
#include "imaging/metadata/tests/XmpTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace metadata {
namespace {

using namespace xmp;
using testing::ExifChain;
using testing::ListPtr;

constexpr DWORD Key(int record, int dataset) { return static_cast<DWORD>(IptcKey(record, dataset)); }

// An RDF packet with the given property elements inside one description.
std::string Packet(const std::string& body)
{
    return "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
           "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
           "xmlns:tiff='http://ns.adobe.com/tiff/1.0/' xmlns:exif='http://ns.adobe.com/exif/1.0/' "
           "xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmlns:photoshop='http://ns.adobe.com/photoshop/1.0/' "
           "xmlns:Iptc4xmpCore='http://iptc.org/std/Iptc4xmpCore/1.0/xmlns/' "
           "xmlns:vantix='http://ns.qelsystems.com/iptc/1.0/'>" +
           body + "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

TEST(XmpMapTables, LookUpRowsAndPairs)
{
    EXPECT_EQ(FindExifXmpEntry(37500), nullptr) << "maker notes are never mapped";
    EXPECT_EQ(FindIptcXmpEntry(Key(2, 0)), nullptr);
    const ExifXmpMapEntry* description = FindExifXmpEntry(tags::ImageDescription);
    ASSERT_NE(description, nullptr);
    EXPECT_STREQ(description->path, "dc:description");
    EXPECT_STREQ(description->path2, "tiff:ImageDescription");
    EXPECT_TRUE(description->isAltLang);
    EXPECT_STREQ(FindExifXmpEntry(41989)->path, "exif:FocalLengthIn35mmFormat");
    EXPECT_TRUE(FindExifXmpEntry(34855)->isArray);
    EXPECT_TRUE(FindExifXmpEntry(33434)->updateOnly);
    EXPECT_STREQ(FindQelXmpEntry(QEL_RATING)->name, "xmp:Rating");
    EXPECT_STREQ(FindQelXmpEntry(QEL_RATING)->name2, "vantix:rating");
    EXPECT_EQ(FindQelXmpEntry(17), nullptr);

    struct PairCase {
        WORD tag;
        DWORD key;
        WORD pairTag;
    } pairs[] = {
        {270, Key(2, 120), 270}, {37521, Key(2, 60), 36867}, {36868, Key(2, 63), 36868}, {315, Key(2, 80), 315},
    };
    for (const PairCase& c : pairs) {
        ASSERT_NE(FindPairByExifTag(c.tag), nullptr) << c.tag;
        EXPECT_EQ(FindPairByExifTag(c.tag)->exifTag, c.pairTag);
        ASSERT_NE(FindPairByIptcKey(c.key), nullptr);
        EXPECT_EQ(FindPairByIptcKey(c.key)->exifTag, c.pairTag);
    }
    EXPECT_EQ(FindPairByExifTag(271), nullptr);
    EXPECT_EQ(FindPairByIptcKey(Key(2, 5)), nullptr);
    for (int dataset = 3; dataset <= 10; ++dataset)
        EXPECT_STREQ(FindIptcXmpStruct(Key(99, dataset))->path, "Iptc4xmpCore:CreatorContactInfo");
    EXPECT_EQ(FindIptcXmpStruct(Key(99, 1)), nullptr);
}

TEST(XmpMapTables, RowsReadFromPrimaryThenSecondary)
{
    XmpDocument doc;
    doc.Parse(Packet("<tiff:ImageDescription>Beach</tiff:ImageDescription>"
                     "<exif:ISOSpeedRatings><rdf:Bag><rdf:li>100</rdf:li><rdf:li>200</rdf:li></rdf:Bag>"
                     "</exif:ISOSpeedRatings>"
                     "<Iptc4xmpCore:CreatorContactInfo rdf:parseType='Resource'>"
                     "<Iptc4xmpCore:CiAdrCity>Bergen</Iptc4xmpCore:CiAdrCity></Iptc4xmpCore:CreatorContactInfo>"));
    const auto description = ReadXmpForExifEntry(*FindExifXmpEntry(tags::ImageDescription), doc);
    ASSERT_TRUE(description);
    EXPECT_EQ(description->text, "Beach");
    const auto iso = ReadXmpForExifEntry(*FindExifXmpEntry(34855), doc);
    ASSERT_TRUE(iso);
    EXPECT_EQ(iso->list, (std::vector<std::string>{"100", "200"}));
    const auto city = ReadXmpForIptcEntry(*FindIptcXmpEntry(Key(99, 4)), doc);
    ASSERT_TRUE(city);
    EXPECT_EQ(city->text, "Bergen");
    EXPECT_FALSE(ReadXmpForExifEntry(*FindExifXmpEntry(tags::Make), doc));

    for (int dataset = 3; dataset <= 10; ++dataset)
        RemoveXmpForEntry(*FindIptcXmpEntry(Key(99, dataset)), doc);
    EXPECT_FALSE(doc.Exists(kNsIptcCore, "Iptc4xmpCore:CreatorContactInfo"));
    RemoveXmpForEntry(*FindExifXmpEntry(tags::ImageDescription), doc);
    EXPECT_FALSE(doc.GetAltDefault(kNsDc, "dc:description"));
    RemoveXmpForEntry(*FindQelXmpEntry(QEL_SNAPSHOTS), doc); // a row without secondary
}

TEST(XmpConversions, ParsesDateTextsWithZoneFlags)
{
    struct Case {
        const char* text;
        WORD h, mi, s, fraction;
        bool hasTime;
        int zone;
        bool hasZone;
    } cases[] = {
        {"2010-05-01T14:03", 14, 3, 0, 0, true, 0, false},
        {"2010-05-01T14:03:27.5+05:30", 14, 3, 27, 5, true, 330, true},
        {"2010-05-01T14:03:27.1234Z", 14, 3, 27, 0, true, 0, false},
        {"2010-05-01", 0, 0, 0, 0, false, 0, false},
        {"2010-05-01T14:03:27+05", 14, 3, 27, 0, true, 300, false},
        {"2010-05-01T14:03:27-05:30", 14, 3, 27, 0, true, -330, true},
    };
    for (const Case& c : cases) {
        XmpDateTime d;
        ASSERT_TRUE(ParseXmpDateText(c.text, d)) << c.text;
        EXPECT_EQ((std::vector<int>{d.year, d.month, d.day, d.hour, d.minute, d.second, d.fraction, d.hasTime,
                                    d.zoneMinutes, d.hasZone}),
                  (std::vector<int>{2010, 5, 1, c.h, c.mi, c.s, c.fraction, c.hasTime, c.zone, c.hasZone}))
            << c.text;
    }
}

TEST(XmpConversions, DatesBecomeIptcAndExifTextsWithoutShifting)
{
    IptcMetadataItem oldTime(IptcKey(2, 60));
    oldTime.SetValue("090000+0200");
    struct Case {
        const IptcMetadataItem* existing;
        DWORD key;
        const char* xmp;
        const char* iptc; // null: not convertible
    } cases[] = {
        {nullptr, Key(2, 55), "2010-05-01T14:03:27+05:30", "20100501"},
        {nullptr, Key(2, 60), "2010-05-01T14:03:27-05:30", "140327-0530"},
        {&oldTime, Key(2, 60), "2010-05-01T14:03:27", "140327+0200"},
        {&oldTime, Key(2, 60), "2010-05-01T14:03:27+00:00", "140327+0000"},
        {nullptr, Key(2, 55), "2010-05-01", nullptr},
        {nullptr, Key(2, 30), "20100501", "20100501"},
        {nullptr, Key(2, 35), "140327-0530", "140327-0530"},
        {nullptr, Key(2, 35), "14:03:27", nullptr},
        {nullptr, Key(2, 30), "2010-05-01", nullptr},
    };
    for (const Case& c : cases) {
        const auto text = XmpDateToIptc(c.existing, c.key, c.xmp);
        if (c.iptc == nullptr)
            EXPECT_FALSE(text) << c.xmp;
        else
            EXPECT_EQ(text, c.iptc) << c.xmp;
    }

    testing::ZoneScope zone("IST-5:30"); // the machine's zone plays no part
    std::string exif;
    std::string sub;
    EXPECT_TRUE(XmpDateToExif("2010-05-01T14:03:27+05:30", false, exif, &sub));
    EXPECT_EQ(exif, "2010:05:01 14:03:27");
    EXPECT_EQ(sub, "0");
    EXPECT_FALSE(XmpDateToExif("2010-05-01", false, exif, nullptr)) << "a date alone has no time";
    EXPECT_TRUE(XmpDateToExif("2010-05-01T00:00:00.25", true, exif, &sub));
    EXPECT_EQ(exif, "2010:05:01");
    EXPECT_EQ(sub, "25");
}

TEST(XmpConversions, ExifDatesKeepTheZoneTheXmpHad)
{
    ExifChain chain;
    ExifMetadataItem& date = chain.Ascii(tags::DateTimeOriginal, "2012:05:03 10:11:12");
    ExifMetadataItem& sub = chain.Ascii(tags::SubSecTimeOriginal, "25");
    struct Case {
        int zone;
        bool hasZone;
        const char* written;
    } cases[] = {{0, false, "2012-05-03T10:11:12.25"}, {120, true, "2012-05-03T10:11:12.25+02:00"},
                 {-330, true, "2012-05-03T10:11:12.25-05:30"}, {0, true, "2012-05-03T10:11:12.25+00:00"}};
    for (const Case& c : cases) {
        XmpDocument doc;
        WriteExifDateToXmp(date, &sub, c.zone, c.hasZone, kNsExif, "exif:DateTimeOriginal", doc);
        EXPECT_EQ(doc.GetSimple(kNsExif, "exif:DateTimeOriginal"), c.written);
    }
    XmpDocument doc;
    doc.SetSimple(kNsExif, "exif:DateTimeOriginal", "stale");
    ExifMetadataItem empty(tags::DateTimeOriginal, TIFF_ASCII);
    WriteExifDateToXmp(empty, nullptr, 0, false, kNsExif, "exif:DateTimeOriginal", doc);
    EXPECT_FALSE(doc.Exists(kNsExif, "exif:DateTimeOriginal")) << "an empty date deletes the property";
}

TEST(XmpConversions, GpsTimeIsLabelledUtcWithoutConversion)
{
    testing::ZoneScope zone("IST-5:30");
    ExifChain chain;
    ExifMetadataItem& stamp = chain.Add(tags::GpsTimeStamp, TIFF_RATIONAL);
    const DWORD hms[6] = {10, 1, 11, 1, 12, 1};
    stamp.SetRaw(TIFF_RATIONAL, hms, 3);
    ExifMetadataItem& original = chain.Ascii(tags::DateTimeOriginal, "2012:05:03 10:00:00");
    int count = 0;
    XmpDocument doc;
    WriteGpsTimeStamp(doc, &stamp, nullptr, &original, nullptr, count);
    EXPECT_EQ(doc.GetSimple(kNsExif, "exif:GPSTimeStamp"), "2012-05-03T10:11:12Z");
    XmpDocument none;
    WriteGpsTimeStamp(none, &stamp, nullptr, nullptr, nullptr, count);
    EXPECT_FALSE(none.HasData());

    ExifMetadataItem back(tags::GpsTimeStamp, TIFF_RATIONAL);
    ASSERT_TRUE(ParseExifValueFromXmp(back, XmpRowValue{"2012-05-03T10:11:12.5+02:00", {}}));
    DWORD n = 0, d = 0;
    back.GetRationalAt(2, n, d);
    EXPECT_EQ(n, 12u);
    EXPECT_FALSE(ParseExifValueFromXmp(back, XmpRowValue{"10:11:12", {}})) << "no T, no time";
}

TEST(XmpConversions, RatingsArtistsAndJoins)
{
    struct Rating {
        const char* in;
        const char* out;
    } ratings[] = {{"-1", "0"}, {"7", "5"}, {"3", "3"}, {"0", "0"}, {"x", "0"}, {"+4", "4"}};
    for (const Rating& r : ratings)
        EXPECT_EQ(ClampRating(r.in), r.out) << r.in;

    EXPECT_EQ(JoinStrings({"Y", "", "Z"}, "; "), "Y; Z");
    EXPECT_EQ(JoinStrings({"", ""}, "; "), std::nullopt);

    ExifMetadataItem artist(tags::Artist, TIFF_ASCII);
    ASSERT_TRUE(ParseExifValueFromXmp(artist, XmpRowValue{{}, {"Ann", "", "Bob"}}));
    EXPECT_STREQ(artist.GetText(), "Ann; Bob");
    EXPECT_FALSE(ParseExifValueFromXmp(artist, XmpRowValue{{}, {""}}));
    XmpDocument doc;
    WriteExifArtistToXmp(artist, kNsDc, "dc:creator", doc);
    EXPECT_EQ(doc.GetArray(kNsDc, "dc:creator"), (std::vector<std::string>{"Ann; Bob"})) << "one item, not split";
}

// Reading a page: native values, an XMP packet and the decoder's reconcile flag.
class ReadXmp : public ::testing::Test {
protected:
    void SetUp() override { m_list.reset(new CMetadataList); }

    void AddPacket(const std::string& body)
    {
        auto* item = new CStringMetadataItem(MD_TYPE_XMP, Packet(body));
        m_list->AddItem(item);
        item->Release();
    }
    void AddExif(ExifChain& chain)
    {
        auto* item = new CExifMetadataItem(chain.Release());
        m_list->AddItem(item);
        item->Release();
    }
    void AddIptc(LONG key, const char* value)
    {
        auto* node = new IptcMetadataItem(key);
        node->SetValue(value);
        auto* item = new CIptcMetadataItem(node);
        m_list->AddItem(item);
        item->Release();
    }
    void AddReconcileFlag(DWORD flag)
    {
        auto* item = new CDWORDMetadataItem(MD_TYPE_RECONCILE_FLAG, flag);
        m_list->AddItem(item);
        item->Release();
    }
    void Read(bool xmpOnly, bool includeExtended = true)
    {
        m_list->ReadXmpMetadata(xmpOnly, m_exif, m_iptc, m_qel, includeExtended);
        ASSERT_TRUE(m_exif && m_iptc && m_qel);
    }
    std::string ExifText(WORD tag) const
    {
        const ExifMetadataItem* e = m_exif->FindItem(tag);
        return e == nullptr ? "<none>" : e->GetText() ? e->GetText() : "<no text>";
    }
    std::string IptcText(LONG key) const
    {
        const IptcMetadataItem* e = m_iptc->FindItem(key);
        return e == nullptr || e->Values().empty() ? "<none>" : std::string(e->Values()[0]);
    }

    ListPtr m_list;
    std::unique_ptr<ExifMetadata> m_exif;
    std::unique_ptr<IptcMetadata> m_iptc;
    std::unique_ptr<QelMetadata> m_qel;
};

TEST_F(ReadXmp, NativeExifWinsUnlessTheFormatKeepsOnlyXmp)
{
    for (const bool xmpOnly : {false, true}) {
        SetUp();
        ExifChain native;
        native.Ascii(tags::DateTimeOriginal, "2010:01:01 10:00:00");
        native.Ascii(tags::SubSecTimeOriginal, "7");
        AddExif(native);
        AddPacket("<exif:DateTimeOriginal>2011-02-02T11:00:00</exif:DateTimeOriginal>");
        Read(xmpOnly);
        EXPECT_EQ(ExifText(tags::DateTimeOriginal), xmpOnly ? "2011:02:02 11:00:00" : "2010:01:01 10:00:00");
        EXPECT_EQ(ExifText(tags::SubSecTimeOriginal), xmpOnly ? "0" : "7");
    }
    SetUp();
    AddPacket("<exif:DateTimeOriginal>2011-02-02T11:00:00</exif:DateTimeOriginal>");
    Read(false);
    EXPECT_EQ(ExifText(tags::SubSecTimeOriginal), "0") << "added when the list had none";
}

TEST_F(ReadXmp, ADateAloneCreatesNoDates)
{
    AddPacket("<photoshop:DateCreated>2011-02-02</photoshop:DateCreated>");
    Read(false);
    EXPECT_EQ(m_exif->FindItem(tags::DateTimeOriginal), nullptr);
    EXPECT_EQ(m_iptc->FindItem(IptcKey(2, 55)), nullptr);
}

TEST_F(ReadXmp, ReconcileFlagDecidesBetweenNativeIptcAndXmp)
{
    struct Case {
        int flag; // -1: none in the list
        const char* caption;
    } cases[] = {{1, "old"}, {-1, "new"}, {0, "new"}};
    for (const Case& c : cases) {
        SetUp();
        AddIptc(IptcKey(2, 120), "old");
        if (c.flag >= 0)
            AddReconcileFlag(DWORD(c.flag));
        AddPacket("<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>new</rdf:li></rdf:Alt></dc:description>");
        Read(false);
        EXPECT_EQ(IptcText(IptcKey(2, 120)), c.caption) << "flag " << c.flag;
    }
}

TEST_F(ReadXmp, DeletedCoordinatesStayDeletedInXmpOnlyFormats)
{
    for (const bool marker : {false, true}) {
        SetUp();
        ExifChain native;
        native.Ascii(tags::GpsLatitudeRef, "N");
        native.Add(tags::GpsLatitude, TIFF_RATIONAL).SetGpsCoordinate(51, 1, 30, 1, 15, 1, 0);
        AddExif(native);
        AddPacket(marker ? "<vantix:GPSLatitudeExist>False</vantix:GPSLatitudeExist>" : "<tiff:Make>Q</tiff:Make>");
        Read(true);
        EXPECT_EQ(m_exif->FindItem(tags::GpsLatitude) == nullptr, marker);
        EXPECT_EQ(m_exif->FindItem(tags::GpsLatitudeRef) == nullptr, marker);
    }
}

TEST_F(ReadXmp, FlashReadsAsStructureOrNumber)
{
    struct Case {
        const char* body;
        int value;
    } cases[] = {
        {"<exif:Flash rdf:parseType='Resource'><exif:Fired>True</exif:Fired><exif:Mode>3</exif:Mode></exif:Flash>",
         0x19},
        {"<exif:Flash>24</exif:Flash>", 24},
    };
    for (const Case& c : cases) {
        SetUp();
        AddPacket(c.body);
        Read(false);
        const ExifMetadataItem* flash = m_exif->FindItem(tags::Flash);
        ASSERT_NE(flash, nullptr) << c.body;
        int v = -1;
        flash->GetInt(v);
        EXPECT_EQ(v, c.value);
    }
}

TEST_F(ReadXmp, MalformedPacketLeavesTheNativeTables)
{
    ExifChain native;
    native.Ascii(tags::Make, "Qamera");
    AddExif(native);
    AddIptc(IptcKey(2, 5), "Title");
    AddPacket("<vantix:rating>3</vantix:rating><unclosed>");
    Read(false);
    EXPECT_EQ(ExifText(tags::Make), "Qamera");
    EXPECT_EQ(IptcText(IptcKey(2, 5)), "Title");
    EXPECT_EQ(m_qel->GetCount(), 0);
}

TEST_F(ReadXmp, OwnFieldsAndExtendedRows)
{
    AddPacket("<xmp:Rating>7</xmp:Rating><vantix:rating>2</vantix:rating>"
              "<vantix:rpp><rdf:Alt><rdf:li xml:lang='x-default'>settings</rdf:li></rdf:Alt></vantix:rpp>"
              "<vantix:keywords><rdf:Bag><rdf:li>a</rdf:li><rdf:li></rdf:li><rdf:li>b</rdf:li></rdf:Bag>"
              "</vantix:keywords>"
              "<Iptc4xmpCore:Scene><rdf:Bag><rdf:li>011900</rdf:li></rdf:Bag></Iptc4xmpCore:Scene>");
    Read(false, false);
    EXPECT_EQ(m_iptc->FindItem(IptcKey(99, 1)), nullptr) << "record 99 only when asked";
    ASSERT_NE(m_qel->FindItem(QEL_RATING), nullptr);
    EXPECT_EQ(m_qel->FindItem(QEL_RATING)->Values(), (std::vector<std::string_view>{"5"}));
    EXPECT_EQ(m_qel->FindItem(QEL_DEVELOP_SETTINGS)->Values(), (std::vector<std::string_view>{"settings"}));
    EXPECT_EQ(m_qel->FindItem(QEL_KEYWORDS)->Values(), (std::vector<std::string_view>{"a", "b"}));
    Read(false, true);
    EXPECT_EQ(IptcText(IptcKey(99, 1)), "011900");
}

TEST_F(ReadXmp, SecondaryRatingIsTakenUnchanged)
{
    AddPacket("<vantix:rating>7</vantix:rating>");
    Read(false);
    EXPECT_EQ(m_qel->FindItem(QEL_RATING)->Values(), (std::vector<std::string_view>{"7"}));
}

// Packets come from picture files: damaged ones must be read or refused,
// never read past their values.
TEST(XmpMutation, DamagedPacketsAreReadSafely)
{
    std::vector<std::string> packets = {Packet(
        "<exif:DateTimeOriginal>2011-02-02T11:00:00.25+05:30</exif:DateTimeOriginal>"
        "<exif:GPSLatitude>51,30.5N</exif:GPSLatitude><exif:GPSVersionID>2.2.0.0</exif:GPSVersionID>"
        "<exif:GPSTimeStamp>2011-02-02T11:00:00Z</exif:GPSTimeStamp>"
        "<exif:Flash rdf:parseType='Resource'><exif:Fired>True</exif:Fired><exif:Mode>3</exif:Mode></exif:Flash>"
        "<photoshop:DateCreated>2011-02-02T11:00:00+02:00</photoshop:DateCreated>"
        "<vantix:ReleaseTime>101112+0200</vantix:ReleaseTime><xmp:Rating>4</xmp:Rating>"
        "<dc:creator><rdf:Seq><rdf:li>Ann</rdf:li><rdf:li>Bob</rdf:li></rdf:Seq></dc:creator>")};
    // Packets of real cameras and editors.
    for (const auto& path : testing::CameraFixtures())
        if (const auto file = testing::ReadCameraFile(path); file && !file->xmp.empty())
            packets.push_back(file->xmp);
    ASSERT_GE(packets.size(), 4u) << "the packets of tests/data are missing";
    std::mt19937 random(20241217);
    int parsed = 0;
    for (int iteration = 0; iteration < 400; ++iteration) {
        std::string mutated = packets[std::size_t(iteration) % packets.size()];
        for (int f = 1 + int(random() % 6); f > 0; --f)
            mutated[random() % mutated.size()] = char(random() % 128);
        ListPtr list(new CMetadataList);
        auto* item = new CStringMetadataItem(MD_TYPE_XMP, mutated);
        list->AddItem(item);
        item->Release();
        std::unique_ptr<ExifMetadata> exif;
        std::unique_ptr<IptcMetadata> iptc;
        std::unique_ptr<QelMetadata> qel;
        list->ReadXmpMetadata(iteration % 2 == 0, exif, iptc, qel, true);
        parsed += qel->GetCount() > 0 ? 1 : 0;
        XmpDocument doc;
        try {
            doc.Parse(mutated);
        } catch (const XmpError&) {
            continue;
        }
        CQelMetadataItem* own = nullptr;
        XmpToQelMetadata(&doc, &own, 0);
        if (own != nullptr)
            own->Release();
    }
    EXPECT_GT(parsed, 0) << "some packets must survive, or the loop tests nothing";
}

} // namespace
} // namespace metadata
