// Saving: EXIF and IPTC twins reconciled, the list an encoder receives, and
// fields or kinds removed everywhere they are stored.
#include "imaging/metadata/exif/ExifChain.h"
#include "imaging/metadata/exif/ExifTags.h"
#include "imaging/metadata/model/PayloadItems.h"
#include "imaging/metadata/xmp/XmpFieldRemoval.h"
#include "imaging/metadata/xmp/XmpNamespaces.h"
#include "imaging/metadata/xmp/XmpReconcile.h"
#include "imaging/metadata/xmp/XmpSaveList.h"
#include "imaging/metadata/tests/XmpTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace metadata {
namespace {

using namespace xmp;
using testing::ExifChain;
using testing::ListPtr;

const ExifIptcPair& PairOf(WORD tag) { return *FindPairByExifTag(tag); }

std::vector<std::string> ValuesOf(const IptcMetadataItem* item)
{
    std::vector<std::string> out;
    if (item != nullptr)
        for (auto v : item->Values())
            out.emplace_back(v);
    return out;
}

TEST(Reconcile, TextPairsFollowTheSideBeingWritten)
{
    for (const bool preferIptc : {false, true}) {
        ExifChain chain;
        ExifMetadataItem* exif = &chain.Ascii(tags::ImageDescription, "A");
        IptcMetadataItem caption(IptcKey(2, 120));
        caption.SetValue("B");
        IptcMetadataItem* iptc = &caption;
        EXPECT_EQ(ReconcileTextPair(preferIptc, exif, iptc, PairOf(tags::ImageDescription)), 1);
        EXPECT_STREQ(exif->GetText(), preferIptc ? "B" : "A");
        EXPECT_EQ(ValuesOf(iptc), std::vector<std::string>{preferIptc ? "B" : "A"});
        EXPECT_EQ(ReconcileTextPair(preferIptc, exif, iptc, PairOf(tags::ImageDescription)), 0) << "now equal";
    }
}

TEST(Reconcile, NonAsciiTextsAreComparedAndCopiedConverted)
{
    ExifChain chain;
    // The camera wrote Windows-1252; IPTC holds UTF-8 of the same words.
    ExifMetadataItem* exif = &chain.Ascii(tags::Copyright, "\xA9 Caf\xE9");
    IptcMetadataItem notice(IptcKey(2, 116));
    notice.SetValue("\xC2\xA9 Caf\xC3\xA9");
    IptcMetadataItem* iptc = &notice;
    EXPECT_EQ(ReconcileTextPair(false, exif, iptc, PairOf(tags::Copyright)), 0);

    IptcMetadataItem* created = nullptr;
    ASSERT_EQ(ReconcileTextPair(false, exif, created, PairOf(tags::Copyright)), 1);
    std::unique_ptr<IptcMetadataItem> hold(created);
    EXPECT_EQ(ValuesOf(created), std::vector<std::string>{"\xC2\xA9 Caf\xC3\xA9"});

    ExifMetadataItem* fresh = nullptr;
    IptcMetadataItem* source = &notice;
    ASSERT_EQ(ReconcileTextPair(true, fresh, source, PairOf(tags::Copyright)), 1);
    std::unique_ptr<ExifMetadataItem> holdExif(fresh);
    EXPECT_EQ(ExifTextAsUtf8(*fresh), "\xC2\xA9 Caf\xC3\xA9");
}

TEST(Reconcile, ArtistsJoinAndSplit)
{
    for (const bool preferIptc : {true, false}) {
        ExifChain chain;
        ExifMetadataItem* exif = &chain.Ascii(tags::Artist, "X");
        IptcMetadataItem byline(IptcKey(2, 80));
        byline.SetValues({"Y", "Z"});
        IptcMetadataItem* iptc = &byline;
        EXPECT_EQ(ReconcileArtistPair(preferIptc, exif, iptc, PairOf(tags::Artist)), 1);
        if (preferIptc)
            EXPECT_STREQ(exif->GetText(), "Y; Z");
        else
            EXPECT_EQ(ValuesOf(iptc), std::vector<std::string>{"X"});
    }
}

TEST(Reconcile, DatesCompareClockTimesAndKeepTheIptcZone)
{
    struct Case {
        const char* iptcTime;
        int result;
        const char* timeAfter;
    } cases[] = {{"120000+0200", 0, "120000+0200"}, {"130000+0200", 1, "120000+0200"}};
    for (const Case& c : cases) {
        ExifChain chain;
        ExifMetadataItem* exif = &chain.Ascii(tags::DateTimeOriginal, "2010:05:01 12:00:00");
        IptcMetadataItem date(IptcKey(2, 55));
        date.SetValue("20100501");
        IptcMetadataItem time(IptcKey(2, 60));
        time.SetValue(c.iptcTime);
        IptcMetadataItem* d = &date;
        IptcMetadataItem* t = &time;
        EXPECT_EQ(ReconcileDatePair(false, exif, nullptr, d, t, PairOf(tags::DateTimeOriginal)), c.result);
        EXPECT_EQ(ValuesOf(&date), std::vector<std::string>{"20100501"});
        EXPECT_EQ(ValuesOf(&time), std::vector<std::string>{c.timeAfter});
    }

    ExifChain chain;
    ExifMetadataItem& sub = chain.Ascii(tags::SubSecTimeOriginal, "25");
    ExifMetadataItem* exif = nullptr;
    IptcMetadataItem date(IptcKey(2, 55));
    date.SetValue("20100501");
    IptcMetadataItem time(IptcKey(2, 60));
    time.SetValue("130000+0200");
    IptcMetadataItem* d = &date;
    IptcMetadataItem* t = &time;
    ASSERT_EQ(ReconcileDatePair(true, exif, &sub, d, t, PairOf(tags::DateTimeOriginal)), 1);
    std::unique_ptr<ExifMetadataItem> hold(exif);
    EXPECT_STREQ(exif->GetText(), "2010:05:01 13:00:00");
    EXPECT_STREQ(sub.GetText(), "0");
}

// A picture's present metadata, as a decoder delivers it.
class SaveList : public ::testing::Test {
protected:
    void SetUp() override { m_source.reset(new CMetadataList); }

    void AddPacket(const std::function<void(XmpDocument&)>& fill)
    {
        XmpDocument doc;
        fill(doc);
        Add(new CStringMetadataItem(MD_TYPE_XMP, doc.Serialize()));
    }
    void AddExif(ExifChain& chain) { Add(new CExifMetadataItem(chain.Release())); }
    void AddIptc(std::initializer_list<std::pair<LONG, const char*>> nodes)
    {
        IptcMetadataItem* head = nullptr;
        for (auto it = std::rbegin(nodes); it != std::rend(nodes); ++it) {
            auto* node = new IptcMetadataItem(it->first);
            node->SetValue(it->second);
            node->next = head;
            head = node;
        }
        Add(new CIptcMetadataItem(head));
    }
    void AddFlag(DWORD flag) { Add(new CDWORDMetadataItem(MD_TYPE_RECONCILE_FLAG, flag)); }
    void Add(MD_MetadataItem* item)
    {
        m_source->AddItem(item);
        item->Release();
    }

    static std::unique_ptr<XmpDocument> PacketOf(CMetadataList* list)
    {
        DWORD length = 0;
        const BYTE* packet = FindXmpPacket(list, &length);
        if (packet == nullptr)
            return nullptr;
        auto doc = std::make_unique<XmpDocument>();
        const auto* text = reinterpret_cast<const char*>(packet);
        doc->Parse(std::string_view(text, strnlen(text, length)));
        return doc;
    }
    ListPtr Save(const SaveMetadataOptions& o, const ExifMetadata* exif = nullptr, IptcMetadata* iptc = nullptr,
                 const QelMetadata* qel = nullptr)
    {
        return ListPtr(BuildSaveMetadataList(m_source.get(), o, exif, iptc, qel));
    }
    static SaveMetadataOptions Options(bool xmpOnly, bool keepExif, bool keepIptc, bool keepXmp)
    {
        SaveMetadataOptions o;
        o.xmpOnly = xmpOnly;
        o.keepExif = keepExif;
        o.keepIptc = keepIptc;
        o.keepXmp = keepXmp;
        return o;
    }

    ListPtr m_source;
};

TEST_F(SaveList, ReconcileFlagDecidesWhetherNativeIptcRefreshesTheXmp)
{
    for (const DWORD flag : {DWORD(1), DWORD(0xFFFFFFFF)}) {
        SetUp();
        AddIptc({{IptcKey(2, 120), "native"}, {IptcKey(2, 90), "Bergen"}});
        if (flag == 1)
            AddFlag(1);
        AddPacket([](XmpDocument& d) { d.SetAltDefault(kNsDc, "dc:description", "from xmp"); });
        const ListPtr out = Save(Options(false, true, false, true));
        const auto doc = PacketOf(out.get());
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->GetAltDefault(kNsDc, "dc:description"), flag == 1 ? "native" : "from xmp");
        EXPECT_EQ(doc->GetSimple(kNsPhotoshop, "photoshop:City"), "Bergen") << "missing values are always added";
    }
}

TEST_F(SaveList, DeletedLatitudeIsNotBroughtBackUnlessTransientsGo)
{
    for (const bool removeTransient : {false, true}) {
        SetUp();
        ExifChain native;
        native.Ascii(tags::GpsLatitudeRef, "N");
        native.Add(tags::GpsLatitude, TIFF_RATIONAL).SetGpsCoordinate(51, 1, 30, 1, 15, 1, 0);
        AddExif(native);
        AddPacket([](XmpDocument& d) { d.SetSimple(kNsVantix, "vantix:GPSLatitudeExist", "False"); });
        SaveMetadataOptions o = Options(true, false, false, true);
        o.removeTransient = removeTransient;
        const auto doc = PacketOf(Save(o).get());
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->Exists(kNsExif, "exif:GPSLatitude"), removeTransient);
        EXPECT_EQ(doc->Exists(kNsVantix, "vantix:GPSLatitudeExist"), !removeTransient);
    }
}

TEST_F(SaveList, TablesWriteTheirValuesAndClearStaleOnes)
{
    AddPacket([](XmpDocument& d) {
        d.SetSimple(kNsVantix, "vantix:GPSLatitudeExist", "False");
        d.SetAltDefault(kNsVantix, "vantix:rpp", "<old/>");
        d.SetSimple(kNsExif, "exif:FNumber", "4/1");
    });
    ExifMetadata exif;
    exif.InsertSorted(new ExifMetadataItem(tags::GpsLatitude, TIFF_RATIONAL));
    exif.FindItem(tags::GpsLatitude)->SetGpsCoordinate(51, 1, 30, 1, 15, 1, 'N');
    exif.InsertSorted(new ExifMetadataItem(33434, TIFF_RATIONAL));
    exif.FindItem(33434)->SetRational(1, 250);
    exif.InsertSorted(new ExifMetadataItem(33437, TIFF_RATIONAL));
    exif.FindItem(33437)->SetRational(28, 10);
    auto* measure = new ExifMetadataItem(tags::GpsMeasureMode, TIFF_ASCII);
    measure->SetRaw(TIFF_ASCII, "3", 2);
    exif.InsertSorted(measure);
    QelMetadata qel;
    auto* dpp = new QelMetadataItem(QEL_DEVELOP_SETTINGS);
    dpp->SetValue("<new/>");
    qel.InsertSorted(dpp);
    auto* rating = new QelMetadataItem(QEL_RATING);
    rating->SetValue("4");
    qel.InsertSorted(rating);

    const ListPtr out = Save(Options(false, true, true, true), &exif, nullptr, &qel);
    const auto doc = PacketOf(out.get());
    ASSERT_TRUE(doc);
    EXPECT_FALSE(doc->Exists(kNsVantix, "vantix:GPSLatitudeExist")) << "writing a latitude clears the marker";
    EXPECT_EQ(doc->GetSimple(kNsExif, "exif:GPSLatitude"), "51,30,15N");
    EXPECT_FALSE(doc->Exists(kNsVantix, "vantix:rpp"));
    EXPECT_EQ(doc->GetAltDefault(kNsVantix, "vantix:dpp"), "<new/>");
    EXPECT_FALSE(doc->Exists(kNsExif, "exif:ExposureTime")) << "camera values stay native when the format keeps EXIF";
    EXPECT_EQ(doc->GetSimple(kNsExif, "exif:FNumber"), "28/10") << "but refresh what the XMP already has";
    EXPECT_EQ(doc->GetSimple(kNsExif, "exif:GPSMeasureMode"), "3");
    EXPECT_EQ(doc->GetSimple(kNsXmp, "xmp:Rating"), "4");
    EXPECT_EQ(doc->GetSimple(kNsVantix, "vantix:rating"), "4");
    const ExifMetadataItem* copy = FindExifMetadata(out.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(FindExifEntry(const_cast<ExifMetadataItem*>(copy), 33434), nullptr) << "the native copy has it";
}

TEST_F(SaveList, TransientPropertiesGoWhenAsked)
{
    AddPacket([](XmpDocument& d) {
        d.SetAltDefault(kNsVantix, "vantix:dpp", "<d/>");
        d.SetSimple(kNsVantix, "vantix:image_edited", "True");
        d.SetArray(kNsVantix, "vantix:Snapshots", {"s"}, true);
        d.SetSimple(kNsXmp, "xmp:Rating", "2");
    });
    SaveMetadataOptions o = Options(false, true, true, true);
    o.removeTransient = true;
    const auto doc = PacketOf(Save(o).get());
    ASSERT_TRUE(doc);
    EXPECT_FALSE(doc->Exists(kNsVantix, "vantix:dpp"));
    EXPECT_FALSE(doc->Exists(kNsVantix, "vantix:image_edited"));
    EXPECT_FALSE(doc->Exists(kNsVantix, "vantix:Snapshots"));
    EXPECT_EQ(doc->GetSimple(kNsXmp, "xmp:Rating"), "2");
}

TEST_F(SaveList, EncodersWithoutXmpStillGetTheirNativeCopies)
{
    ExifChain native;
    native.Ascii(tags::Make, "Qamera");
    AddExif(native);
    AddIptc({{IptcKey(2, 5), "Title"}});
    const ListPtr out = Save(Options(false, true, true, false));
    EXPECT_EQ(FindXmpPacket(out.get(), nullptr), nullptr);
    ASSERT_NE(FindExifMetadata(out.get()), nullptr);
    EXPECT_EQ(FindExifMetadata(out.get())->tag, tags::Make);
    ASSERT_NE(FindIptcMetadata(out.get()), nullptr);
    EXPECT_EQ(ValuesOf(FindIptcMetadata(out.get())), std::vector<std::string>{"Title"});
}

TEST_F(SaveList, WritingIptcUpdatesTheExifTwinAndReparseAgrees)
{
    ExifChain native;
    native.Ascii(tags::ImageDescription, "old");
    AddExif(native);
    IptcMetadata iptc;
    auto* caption = new IptcMetadataItem(IptcKey(2, 120));
    caption->SetValue("new caption");
    iptc.InsertSorted(caption);
    auto* date = new IptcMetadataItem(IptcKey(2, 55));
    date->SetValue("20120503");
    iptc.InsertSorted(date);
    auto* time = new IptcMetadataItem(IptcKey(2, 60));
    time->SetValue("101112+0200");
    iptc.InsertSorted(time);
    SaveMetadataOptions o = Options(false, true, true, true);
    o.reparse = true;
    const ListPtr out = Save(o, nullptr, &iptc);
    const auto doc = PacketOf(out.get());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->GetAltDefault(kNsDc, "dc:description"), "new caption");
    EXPECT_EQ(doc->GetSimple(kNsPhotoshop, "photoshop:DateCreated"), "2012-05-03T10:11:12+02:00");
    EXPECT_EQ(doc->GetSimple(kNsExif, "exif:DateTimeOriginal"), "2012-05-03T10:11:12+02:00");
    ExifMetadataItem* exif = FindExifMetadata(out.get());
    ASSERT_NE(FindExifEntry(exif, tags::ImageDescription), nullptr);
    EXPECT_STREQ(FindExifEntry(exif, tags::ImageDescription)->GetText(), "new caption");
    ASSERT_NE(FindExifEntry(exif, tags::DateTimeOriginal), nullptr);
    EXPECT_STREQ(FindExifEntry(exif, tags::DateTimeOriginal)->GetText(), "2012:05:03 10:11:12");
}

TEST_F(SaveList, GpsTimeTakesTheUtcDateOfTheCaptureTime)
{
    // 16:30 on a winter evening in Los Angeles (-08:00) is already the next day in UTC.
    testing::ZoneScope zone("America/Los_Angeles");
    ExifMetadata exif;
    auto* original = new ExifMetadataItem(tags::DateTimeOriginal, TIFF_ASCII);
    original->SetRaw(TIFF_ASCII, "2012:01:15 16:30:00", 20);
    exif.InsertSorted(original);
    auto* stamp = new ExifMetadataItem(tags::GpsTimeStamp, TIFF_RATIONAL);
    const DWORD hms[6] = {0, 1, 30, 1, 0, 1};
    stamp->SetRaw(TIFF_RATIONAL, hms, 3);
    exif.InsertSorted(stamp);
    const ListPtr out = Save(Options(false, true, false, true), &exif);
    const auto doc = PacketOf(out.get());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->GetSimple(kNsExif, "exif:GPSTimeStamp"), "2012-01-16T00:30:00Z");
}

class FieldRemoval : public SaveList {};

TEST_F(FieldRemoval, TwinsGoTogether)
{
    ExifChain native;
    native.Ascii(tags::ImageDescription, "A");
    native.Ascii(tags::DateTimeOriginal, "2012:05:03 10:11:12");
    native.Ascii(tags::SubSecTimeOriginal, "25");
    native.Ascii(tags::Make, "Qamera");
    native.Add(37500, TIFF_UNDEFINED).SetUndefined("note", 4);
    AddExif(native);
    AddIptc({{IptcKey(2, 120), "A"}, {IptcKey(2, 55), "20120503"}, {IptcKey(2, 60), "101112+0000"},
             {IptcKey(2, 5), "Title"}});
    AddPacket([](XmpDocument& d) {
        d.SetAltDefault(kNsDc, "dc:description", "A");
        d.SetSimple(kNsPhotoshop, "photoshop:DateCreated", "2012-05-03T10:11:12");
        d.SetSimple(kNsExif, "exif:DateTimeOriginal", "2012-05-03T10:11:12");
        d.SetAltDefault(kNsDc, "dc:title", "Title");
    });
    ExifMetadata fields;
    for (WORD tag : {tags::ImageDescription, tags::DateTimeOriginal, WORD(37500)})
        fields.InsertSorted(new ExifMetadataItem(tag, TIFF_ASCII));
    std::vector<WORD> notRemoved;
    const ListPtr out(RemoveMetadataFields(m_source.get(), &fields, {}, {}, &notRemoved));
    EXPECT_EQ(notRemoved, std::vector<WORD>{37500});
    ExifMetadataItem* exif = FindExifMetadata(out.get());
    for (WORD gone : {tags::ImageDescription, tags::DateTimeOriginal, tags::SubSecTimeOriginal})
        EXPECT_EQ(FindExifEntry(exif, gone), nullptr) << gone;
    EXPECT_NE(FindExifEntry(exif, 37500), nullptr) << "an unmapped field stays";
    EXPECT_NE(FindExifEntry(exif, tags::Make), nullptr);
    std::vector<LONG> keys;
    for (IptcMetadataItem* e = FindIptcMetadata(out.get()); e != nullptr; e = NextOf(e))
        keys.push_back(e->Key());
    EXPECT_EQ(keys, std::vector<LONG>{IptcKey(2, 5)});
    const auto doc = PacketOf(out.get());
    ASSERT_TRUE(doc);
    EXPECT_FALSE(doc->Exists(kNsDc, "dc:description"));
    EXPECT_FALSE(doc->Exists(kNsPhotoshop, "photoshop:DateCreated"));
    EXPECT_FALSE(doc->Exists(kNsExif, "exif:DateTimeOriginal"));
    EXPECT_EQ(doc->GetAltDefault(kNsDc, "dc:title"), "Title");
}

TEST_F(FieldRemoval, ContactFieldsGoOneByOne)
{
    AddPacket([](XmpDocument& d) {
        d.SetStructField(kNsIptcCore, "Iptc4xmpCore:CreatorContactInfo", "Iptc4xmpCore:CiAdrCity", "Bergen");
        d.SetStructField(kNsIptcCore, "Iptc4xmpCore:CreatorContactInfo", "Iptc4xmpCore:CiEmailWork", "a@b.example");
    });
    const DWORD keys[] = {DWORD(IptcKey(99, 4))};
    const ListPtr out(RemoveMetadataFields(m_source.get(), nullptr, keys, {}));
    const auto doc = PacketOf(out.get());
    ASSERT_TRUE(doc);
    EXPECT_FALSE(doc->GetStructField(kNsIptcCore, "Iptc4xmpCore:CreatorContactInfo", "Iptc4xmpCore:CiAdrCity"));
    EXPECT_EQ(doc->GetStructField(kNsIptcCore, "Iptc4xmpCore:CreatorContactInfo", "Iptc4xmpCore:CiEmailWork"),
              "a@b.example");
}

TEST_F(FieldRemoval, LatitudeOfAnXmpOnlyFileLeavesAMarkerThatHidesIt)
{
    ExifChain native;
    native.Ascii(tags::GpsLatitudeRef, "N");
    native.Add(tags::GpsLatitude, TIFF_RATIONAL).SetGpsCoordinate(51, 1, 30, 1, 15, 1, 0);
    native.Ascii(tags::Make, "Qamera");
    AddExif(native);
    AddPacket([](XmpDocument& d) { d.SetSimple(kNsExif, "exif:GPSLatitude", "51,30,15N"); });
    ExifMetadata fields;
    fields.InsertSorted(new ExifMetadataItem(tags::GpsLatitude, TIFF_RATIONAL));
    const ListPtr out(m_source->RemoveExifFields(true, &fields, {}, {}, false, false, true));
    ASSERT_TRUE(out);
    const auto doc = PacketOf(out.get());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->GetSimple(kNsVantix, "vantix:GPSLatitudeExist"), "False");
    EXPECT_FALSE(doc->Exists(kNsExif, "exif:GPSLatitude"));
    EXPECT_EQ(doc->GetSimple(kNsTiff, "tiff:Make"), "Qamera") << "the rest moved into the XMP";

    // Reading the file again: its native latitude is still there, the marker hides it.
    ListPtr reread(new CMetadataList);
    ExifChain stillNative;
    stillNative.Ascii(tags::GpsLatitudeRef, "N");
    stillNative.Add(tags::GpsLatitude, TIFF_RATIONAL).SetGpsCoordinate(51, 1, 30, 1, 15, 1, 0);
    auto* exifItem = new CExifMetadataItem(stillNative.Release());
    reread->AddItem(exifItem);
    exifItem->Release();
    auto* packet = new CStringMetadataItem(MD_TYPE_XMP, doc->Serialize());
    reread->AddItem(packet);
    packet->Release();
    std::unique_ptr<ExifMetadata> e;
    std::unique_ptr<IptcMetadata> i;
    std::unique_ptr<QelMetadata> q;
    reread->ReadXmpMetadata(true, e, i, q, true);
    EXPECT_EQ(e->FindItem(tags::GpsLatitude), nullptr);
    EXPECT_EQ(e->FindItem(tags::GpsLatitudeRef), nullptr);
}

TEST_F(FieldRemoval, StrippingKindsKeepsTheRest)
{
    ExifChain native;
    native.Ascii(tags::Make, "Qamera");
    AddExif(native);
    AddIptc({{IptcKey(2, 5), "Title"}});
    AddPacket([](XmpDocument& d) {
        d.SetSimple(kNsTiff, "tiff:Make", "Qamera");
        d.SetAltDefault(kNsDc, "dc:title", "Title");
        d.SetSimple(kNsXmp, "xmp:Rating", "3");
        d.SetAltDefault(kNsVantix, "vantix:dpp", "<d/>");
        d.SetSimple(kNsPhotoshop, "photoshop:ColorMode", "3");
    });
    struct Case {
        int flags;
        bool exif, iptc, own;
    } cases[] = {{STRIP_EXIF | STRIP_IPTC, false, false, true},
                 {STRIP_OWN, true, true, false},
                 {0, true, true, true}};
    for (const Case& c : cases) {
        const ListPtr out(StripMetadataKinds(m_source.get(), c.flags));
        EXPECT_EQ(FindExifMetadata(out.get()) != nullptr, c.exif) << c.flags;
        EXPECT_EQ(FindIptcMetadata(out.get()) != nullptr, c.iptc) << c.flags;
        const auto doc = PacketOf(out.get());
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->Exists(kNsTiff, "tiff:Make"), c.exif) << c.flags;
        EXPECT_EQ(doc->Exists(kNsDc, "dc:title"), c.iptc) << c.flags;
        EXPECT_EQ(doc->Exists(kNsXmp, "xmp:Rating"), c.own) << c.flags;
        EXPECT_EQ(doc->Exists(kNsVantix, "vantix:dpp"), c.own) << c.flags;
        EXPECT_EQ(doc->GetSimple(kNsPhotoshop, "photoshop:ColorMode"), "3") << "unmapped properties stay";
    }
    const ListPtr none(StripMetadataKinds(nullptr, STRIP_EXIF));
    EXPECT_EQ(none->GetCount(), 2) << "empty EXIF and IPTC items, no packet";
}

} // namespace
} // namespace metadata
