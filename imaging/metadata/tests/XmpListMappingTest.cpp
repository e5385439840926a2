// A metadata list written as XMP and the own fields read back from it.
#include "imaging/metadata/exif/ExifTags.h"
#include "imaging/metadata/model/PayloadItems.h"
#include "imaging/metadata/xmp/XmpListWriter.h"
#include "imaging/metadata/xmp/XmpNamespaces.h"
#include "imaging/metadata/xmp/XmpOwnFields.h"
#include "imaging/metadata/xmp/XmpPropertyMap.h"
#include "imaging/metadata/tests/XmpTestSupport.h"

#include <gtest/gtest.h>

namespace metadata {
namespace {

using namespace xmp;
using testing::ExifChain;
using testing::ListPtr;

template <class Node>
Node* Chain(std::initializer_list<std::pair<LONG, std::vector<std::string_view>>> nodes)
{
    Node* head = nullptr;
    Node** link = &head;
    for (const auto& [key, values] : nodes) {
        *link = new Node(key);
        (*link)->SetValues(values);
        link = reinterpret_cast<Node**>(&(*link)->next);
    }
    return head;
}

std::unique_ptr<XmpDocument> Parsed(const std::string& text)
{
    auto doc = std::make_unique<XmpDocument>();
    doc->Parse(text);
    return doc;
}

struct ItemReleaser {
    void operator()(CQelMetadataItem* item) const { item->Release(); }
};
using OwnItemPtr = std::unique_ptr<CQelMetadataItem, ItemReleaser>;

std::vector<std::string> FieldValues(CQelMetadataItem* item, LONG field)
{
    for (QelMetadataItem* node = item ? item->GetList() : nullptr; node; node = NextOf(node))
        if (node->Key() == field) {
            std::vector<std::string> out;
            for (auto v : node->Values())
                out.emplace_back(v);
            return out;
        }
    return {"<absent>"};
}

TEST(XmpListWriter, IptcDatasetsGoToTheirProperties)
{
    IptcMetadataItem* chain = Chain<IptcMetadataItem>({
        {IptcKey(2, 5), {"Harbour"}},
        {IptcKey(2, 80), {"Ann", "Bob"}},
        {IptcKey(2, 25), {"sea", "boat"}},
        {IptcKey(2, 7), {"draft"}},
        {IptcKey(2, 120), {"Boats at dusk"}},
        {IptcKey(2, 55), {"20120503"}},
        {IptcKey(2, 60), {"101112+0200"}},
        {IptcKey(2, 0), {"unmapped"}},
    });
    XmpDocument doc;
    int count = 0;
    IptcToXmp(chain, doc, count);
    FreeEntryList(chain);
    EXPECT_EQ(count, 6);
    const auto readPtr = Parsed(doc.Serialize());
    const XmpDocument& read = *readPtr;
    EXPECT_EQ(read.GetAltDefault(kNsDc, "dc:title"), "Harbour");
    EXPECT_EQ(read.GetArray(kNsDc, "dc:creator"), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(read.GetArray(kNsDc, "dc:subject"), (std::vector<std::string>{"sea", "boat"}));
    EXPECT_EQ(read.GetSimple(kNsVantix, "vantix:EditStatus"), "draft");
    EXPECT_EQ(read.GetAltDefault(kNsDc, "dc:description"), "Boats at dusk");
    EXPECT_EQ(read.GetSimple(kNsPhotoshop, "photoshop:DateCreated"), "2012-05-03T08:11:12Z");
    const std::string text = doc.Serialize();
    EXPECT_NE(text.find("<rdf:Seq>"), std::string::npos) << "dc:creator is ordered";
    EXPECT_NE(text.find("<rdf:Bag>"), std::string::npos) << "dc:subject is not";
}

TEST(XmpListWriter, OwnFieldsGoOnlyToTheirOwnProperties)
{
    QelMetadataItem* chain = Chain<QelMetadataItem>({
        {QEL_RAW_SETTINGS_USED, {"1"}},
        {QEL_DEVELOP_SETTINGS, {"<dpp/>"}},
        {QEL_KEYWORDS, {"a", "b"}},
        {QEL_COLOR_LABEL, {"Red"}},
        {QEL_SNAPSHOTS, {}},
    });
    XmpDocument doc;
    doc.SetArray(kNsVantix, "vantix:Snapshots", {"<snapshot>old</snapshot>"}, true);
    doc.SetAltDefault(kNsVantix, "vantix:rpp", "<old/>");
    int count = 0;
    QelMetadataToXmp(chain, doc, count);
    FreeEntryList(chain);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(doc.GetSimple(kNsVantix, "vantix:rawrppused"), "1");
    EXPECT_FALSE(doc.Exists(kNsVantix, "vantix:GPSLatitudeExist"));
    EXPECT_FALSE(doc.Exists(kNsVantix, "vantix:GPSLongitudeExist"));
    EXPECT_EQ(doc.GetAltDefault(kNsVantix, "vantix:dpp"), "<dpp/>");
    EXPECT_EQ(doc.GetAltDefault(kNsVantix, "vantix:rpp"), "<old/>") << "the list-level writer leaves rpp alone";
    EXPECT_EQ(doc.GetArray(kNsVantix, "vantix:keywords"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(doc.GetSimple(kNsXmp, "xmp:Label"), "Red");
    EXPECT_FALSE(doc.Exists(kNsVantix, "vantix:Snapshots")) << "a snapshot node without values deletes them";
}

TEST(XmpListWriter, ExifEntriesTakeTheirWritePaths)
{
    testing::ZoneScope zone("UTC0");
    ExifChain chain;
    chain.Ascii(tags::Make, "Qamera");
    chain.Add(33434, TIFF_RATIONAL).SetRational(1, 250);
    chain.Add(33437, TIFF_RATIONAL); // no values: skipped
    chain.Add(41989, TIFF_SHORT).SetShort(35);
    const WORD iso[2] = {100, 200};
    chain.Add(34855, TIFF_SHORT).SetRaw(TIFF_SHORT, iso, 2);
    chain.Ascii(tags::GpsMeasureMode, "3");
    chain.Ascii(tags::ImageDescription, "Beach");
    chain.Ascii(tags::SubSecTimeOriginal, "25");
    chain.Ascii(tags::DateTimeOriginal, "2012:05:03 10:11:12");
    chain.Ascii(tags::GpsLatitudeRef, "N");
    chain.Add(tags::GpsLatitude, TIFF_RATIONAL).SetGpsCoordinate(51, 1, 30, 1, 15, 1, 0);
    chain.Add(tags::Flash, TIFF_SHORT).SetShort(0x19);
    chain.Add(37500, TIFF_UNDEFINED).SetUndefined("maker", 5); // maker notes never go to XMP

    XmpDocument doc;
    int count = 0;
    ExifToXmp(chain.Head(), doc, count);
    const auto readPtr = Parsed(doc.Serialize());
    const XmpDocument& read = *readPtr;
    EXPECT_EQ(read.GetSimple(kNsTiff, "tiff:Make"), "Qamera");
    EXPECT_EQ(read.GetSimple(kNsExif, "exif:ExposureTime"), "1/250");
    EXPECT_FALSE(read.Exists(kNsExif, "exif:FNumber"));
    EXPECT_EQ(read.GetSimple(kNsExif, "exif:FocalLengthIn35mmFormat"), "35");
    EXPECT_EQ(read.GetArray(kNsExif, "exif:ISOSpeedRatings"), (std::vector<std::string>{"100", "200"}));
    EXPECT_EQ(read.GetSimple(kNsExif, "exif:GPSMeasureMode"), "3");
    EXPECT_EQ(read.GetAltDefault(kNsDc, "dc:description"), "Beach");
    EXPECT_EQ(read.GetSimple(kNsExif, "exif:DateTimeOriginal"), "2012-05-03T10:11:12.25Z");
    EXPECT_EQ(read.GetSimple(kNsExif, "exif:GPSLatitude"), "51,30,15N");
    EXPECT_FALSE(read.Exists(kNsExif, "exif:GPSLatitudeRef")) << "the letter travels in the coordinate";
    EXPECT_EQ(read.GetStructField(kNsExif, "exif:Flash", "exif:Mode"), "3");
    EXPECT_EQ(count, 9);
}

// EXIF copies of standard properties never overwrite what another program
// put there; without it, the EXIF value fills the standard property.
TEST(XmpListWriter, ExifCopiesGiveWayToTheirStandardCounterparts)
{
    struct Case {
        WORD tag;
        const char* ns;
        const char* property;
        XmpKind kind;
    } cases[] = {
        {tags::ImageDescription, kNsDc, "dc:description", XmpKind::AltLang},
        {tags::Copyright, kNsDc, "dc:rights", XmpKind::AltLang},
        {tags::Software, kNsXmp, "xmp:CreatorTool", XmpKind::Simple},
        {tags::Artist, kNsDc, "dc:creator", XmpKind::Seq},
    };
    auto read = [](const XmpDocument& doc, const Case& c) -> std::optional<std::string> {
        if (c.kind == XmpKind::AltLang)
            return doc.GetAltDefault(c.ns, c.property);
        if (c.kind == XmpKind::Seq) {
            const auto items = doc.GetArray(c.ns, c.property);
            return items ? std::optional<std::string>(items->front()) : std::nullopt;
        }
        return doc.GetSimple(c.ns, c.property);
    };
    for (const Case& c : cases) {
        for (const char* existing : {"Sunset", static_cast<const char*>(nullptr)}) {
            ExifChain chain;
            chain.Ascii(c.tag, "Beach");
            XmpDocument doc;
            if (existing != nullptr) {
                if (c.kind == XmpKind::AltLang)
                    doc.SetAltDefault(c.ns, c.property, existing);
                else if (c.kind == XmpKind::Seq)
                    doc.SetArray(c.ns, c.property, {existing}, false);
                else
                    doc.SetSimple(c.ns, c.property, existing);
            }
            int count = 0;
            ExifToXmp(chain.Head(), doc, count);
            const auto parsed = Parsed(doc.Serialize());
            EXPECT_EQ(read(*parsed, c), existing ? existing : "Beach") << c.property;
            EXPECT_EQ(count, existing ? 0 : 1) << c.property;
        }
    }
}

TEST(XmpOwnFields, ReadsEachFieldByItsRules)
{
    XmpDocument doc;
    doc.SetAltDefault(kNsVantix, "vantix:rpp", "<rpp/>");
    doc.SetSimple(kNsVantix, "vantix:rating", "0");
    doc.SetArray(kNsVantix, "vantix:keywords", {"a", "", "b"}, true);
    doc.SetArray(kNsVantix, "vantix:Snapshots", {"<snapshot>s</snapshot>"}, true);
    doc.SetSimple(kNsVantix, "vantix:caption", "");
    doc.SetSimple(kNsXmp, "xmp:Label", "Green");

    CQelMetadataItem* raw = nullptr;
    XmpToQelMetadata(&doc, &raw, 0);
    OwnItemPtr item(raw);
    ASSERT_TRUE(item);
    EXPECT_EQ(FieldValues(raw, QEL_DEVELOP_SETTINGS), (std::vector<std::string>{"<rpp/>"})) << "rpp when dpp is missing";
    EXPECT_EQ(FieldValues(raw, QEL_RATING), (std::vector<std::string>{"<absent>"})) << "rating 0 is not taken";
    EXPECT_EQ(FieldValues(raw, QEL_KEYWORDS), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(FieldValues(raw, QEL_SNAPSHOTS), (std::vector<std::string>{"<snapshot>s</snapshot>"}));
    EXPECT_EQ(FieldValues(raw, QEL_CAPTION), (std::vector<std::string>{"<absent>"})) << "empty values are not read";
    EXPECT_EQ(FieldValues(raw, QEL_COLOR_LABEL), (std::vector<std::string>{"Green"}));

    doc.SetAltDefault(kNsVantix, "vantix:dpp", "<dpp/>");
    doc.SetSimple(kNsVantix, "vantix:rating", "3");
    doc.SetSimple(kNsVantix, "vantix:notes", "not asked for");
    XmpToQelMetadata(&doc, &raw, QEL_RATING);
    EXPECT_EQ(FieldValues(raw, QEL_RATING), (std::vector<std::string>{"3"}));
    EXPECT_EQ(FieldValues(raw, QEL_DEVELOP_SETTINGS), (std::vector<std::string>{"<rpp/>"})) << "one field asked, one read";
    EXPECT_EQ(FieldValues(raw, QEL_NOTES), (std::vector<std::string>{"<absent>"}));
    XmpToQelMetadata(&doc, &raw, QEL_DEVELOP_SETTINGS);
    EXPECT_EQ(FieldValues(raw, QEL_DEVELOP_SETTINGS), (std::vector<std::string>{"<dpp/>"})) << "dpp wins over rpp";

    doc.SetArray(kNsVantix, "vantix:keywords", {"solo"}, true);
    XmpToQelMetadata(&doc, &raw, QEL_KEYWORDS);
    EXPECT_EQ(FieldValues(raw, QEL_KEYWORDS), (std::vector<std::string>{"solo"}));
}

TEST(XmpOwnFields, NothingReadLeavesNoItem)
{
    XmpDocument doc;
    doc.SetSimple(kNsPhotoshop, "photoshop:City", "Bergen");
    doc.SetSimple(kNsVantix, "vantix:rating", "0");
    CQelMetadataItem* item = nullptr;
    XmpToQelMetadata(&doc, &item, 0);
    EXPECT_EQ(item, nullptr);
    XmpToQelMetadata(nullptr, &item, 0);
    XmpToQelMetadata(&doc, nullptr, 0);
    EXPECT_EQ(item, nullptr);
}

TEST(XmpPacket, OwnFieldsRoundTripThroughAPacketOverExistingXmp)
{
    XmpDocument existing;
    existing.SetAltDefault(kNsDc, "dc:title", "Harbour");
    existing.SetAltDefault(kNsVantix, "vantix:rpp", "<rpp/>");
    ListPtr list(new CMetadataList);
    auto* own = new CQelMetadataItem(Chain<QelMetadataItem>({{QEL_RATING, {"3"}}, {QEL_DEVELOP_SETTINGS, {"<d/>"}}}));
    list->AddItem(own);
    own->Release();
    const auto packet = list->BuildXmpPacket(existing.Serialize());
    ASSERT_TRUE(packet);
    const auto readPtr = Parsed(*packet);
    const XmpDocument& read = *readPtr;
    EXPECT_EQ(read.GetAltDefault(kNsDc, "dc:title"), "Harbour");
    EXPECT_EQ(read.GetSimple(kNsVantix, "vantix:rating"), "3");
    EXPECT_EQ(read.GetAltDefault(kNsVantix, "vantix:rpp"), "<rpp/>");
    CQelMetadataItem* back = nullptr;
    XmpToQelMetadata(&read, &back, 0);
    OwnItemPtr hold(back);
    EXPECT_EQ(FieldValues(back, QEL_DEVELOP_SETTINGS), (std::vector<std::string>{"<d/>"}));

    const auto overGarbage = list->BuildXmpPacket("<not xmp");
    ASSERT_TRUE(overGarbage);
    EXPECT_EQ(Parsed(*overGarbage)->GetSimple(kNsVantix, "vantix:rating"), "3");

    ListPtr empty(new CMetadataList);
    EXPECT_FALSE(empty->BuildXmpPacket(existing.Serialize())) << "a list without payloads produces nothing";
}

} // namespace
} // namespace metadata
