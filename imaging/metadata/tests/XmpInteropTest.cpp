// What we write must read back the same in an independent XMP reader. The
// test runs the system's exiftool on sidecars and packets that we wrote.
#include "imaging/metadata/exif/ExifTags.h"
#include "imaging/metadata/model/PayloadItems.h"
#include "imaging/metadata/xmp/XmpSidecar.h"
#include "imaging/metadata/tests/TestTexts.h"
#include "imaging/metadata/tests/XmpTestSupport.h"
#include "imaging/testing/RunProgram.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace metadata {
namespace {

namespace fs = std::filesystem;
using testing::ExifChain;
using testing::ListPtr;
using testsupport::RunProgram;

// "[Group] Tag: value" lines of exiftool, keyed "Group:Tag"; lists joined by "|".
std::map<std::string, std::string> ExifToolTags(const fs::path& file)
{
    const auto out = RunProgram({"exiftool", "-m", "-n", "-S", "-G1", "-sep", "|", file.string()});
    std::map<std::string, std::string> tags;
    if (!out)
        return tags;
    std::size_t pos = 0;
    while (pos < out->size()) {
        const std::size_t end = std::min(out->find('\n', pos), out->size());
        const std::string line = out->substr(pos, end - pos);
        pos = end + 1;
        const std::size_t close = line.find("] ");
        const std::size_t colon = line.find(": ", close);
        if (line.empty() || line[0] != '[' || close == std::string::npos || colon == std::string::npos)
            continue;
        tags[line.substr(1, close - 1) + ":" + line.substr(close + 2, colon - close - 2)] = line.substr(colon + 2);
    }
    return tags;
}

template <class Node>
Node* NodeChain(std::initializer_list<std::pair<LONG, std::vector<std::string_view>>> nodes)
{
    Node* head = nullptr;
    for (auto it = std::rbegin(nodes); it != std::rend(nodes); ++it) {
        auto* node = new Node(it->first);
        node->SetValues(it->second);
        node->next = head;
        head = node;
    }
    return head;
}

ListPtr PictureList()
{
    ExifChain exif;
    exif.Ascii(tags::DateTimeOriginal, "2012:05:03 10:11:12");
    exif.Ascii(tags::SubSecTimeOriginal, "25");
    exif.Ascii(tags::GpsLatitudeRef, "N");
    exif.Add(tags::GpsLatitude, TIFF_RATIONAL).SetGpsCoordinate(51, 1, 30, 1, 15, 1, 0);
    exif.Ascii(tags::GpsLongitudeRef, "W");
    exif.Add(tags::GpsLongitude, TIFF_RATIONAL).SetGpsCoordinate(517, 10, 0, 1, 0, 1, 0);
    exif.Ascii(tags::Make, "Qamera");

    ListPtr list(new CMetadataList);
    MD_MetadataItem* items[] = {
        new CExifMetadataItem(exif.Release()),
        new CIptcMetadataItem(NodeChain<IptcMetadataItem>({
            {IptcKey(2, 25), {"sea", "boat"}},
            {IptcKey(2, 120), {"Boats at dusk, \xC3\xA9t\xC3\xA9"}},
            {IptcKey(2, 80), {"Ann", "Bob"}},
            {IptcKey(2, 55), {"20120503"}},
            {IptcKey(2, 60), {"101112+0200"}},
        })),
        new CQelMetadataItem(NodeChain<QelMetadataItem>({
            {QEL_RATING, {"4"}},
            {QEL_KEYWORDS, {"own", "words"}},
            {QEL_CAPTION, {"Our caption"}},
            {QEL_DEVELOP_SETTINGS, {"<settings exposure=\"0.5\"/>"}},
        })),
    };
    for (MD_MetadataItem* item : items) {
        list->AddItem(item);
        item->Release();
    }
    return list;
}

class XmpInterop : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RunProgram({"exiftool", "-ver"})) << "exiftool (libimage-exiftool-perl) is needed";
        std::string pattern = (fs::temp_directory_path() / "korvane-interop-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    void ExpectReadBack(const fs::path& file)
    {
        const auto tags = ExifToolTags(file);
        const std::map<std::string, std::string> expected = {
            {"XMP-exif:DateTimeOriginal", "2012:05:03 10:11:12.25+05:30"},
            {"XMP-exif:GPSLatitude", "51.5041666666667"},
            {"XMP-exif:GPSLongitude", "-51.7"},
            {"XMP-tiff:Make", "Qamera"},
            {"XMP-dc:Subject", "sea|boat"},
            {"XMP-dc:Description", "Boats at dusk, \xC3\xA9t\xC3\xA9"},
            {"XMP-dc:Creator", "Ann|Bob"},
            {"XMP-photoshop:DateCreated", "2012:05:03 08:11:12Z"},
            {"XMP-vantix:Rating", "4"},
            {"XMP-vantix:Keywords", "own|words"},
            {"XMP-vantix:Caption", "Our caption"},
            {"XMP-vantix:Dpp", "<settings exposure=\"0.5\"/>"},
        };
        for (const auto& [tag, value] : expected) {
            const auto it = tags.find(tag);
            ASSERT_NE(it, tags.end()) << tag << " missing from " << file;
            EXPECT_EQ(it->second, value) << tag;
        }
    }

    fs::path m_folder;
};

TEST_F(XmpInterop, SidecarsReadBackInAnIndependentReader)
{
    testing::ZoneScope zone("IST-5:30");
    ListPtr list = PictureList();
    ASSERT_TRUE(WriteXmpSidecar(m_folder / "photo.jpg", list.get(), false));
    ExpectReadBack(m_folder / "photo.jpg.xmp");
}

TEST_F(XmpInterop, PacketsReadBackUnderACommaLocale)
{
    testing::ZoneScope zone("IST-5:30");
    testing::CommaLocale comma;
    ASSERT_TRUE(testing::CommaLocale::Active());
    ListPtr list = PictureList();
    const auto packet = list->BuildXmpPacket({});
    ASSERT_TRUE(packet);
    std::ofstream(m_folder / "packet.xmp", std::ios::binary) << *packet;
    ExpectReadBack(m_folder / "packet.xmp");
}

// A sidecar holding only the given EXIF chain, read back through exiftool.
std::map<std::string, std::string> SidecarTags(const fs::path& folder, ExifChain& exif)
{
    ListPtr list(new CMetadataList);
    MD_MetadataItem* item = new CExifMetadataItem(exif.Release());
    list->AddItem(item);
    item->Release();
    if (!WriteXmpSidecar(folder / "photo.jpg", list.get(), false))
        return {};
    return ExifToolTags(folder / "photo.jpg.xmp");
}

TEST_F(XmpInterop, CaptureTimesCarryTheSummerOrWinterOffsetInForceThen)
{
    testing::ZoneScope zone("Europe/Berlin");
    const std::pair<const char*, const char*> cases[] = {
        {"2012:07:15 10:11:12", "2012:07:15 10:11:12+02:00"},
        {"2012:01:15 10:11:12", "2012:01:15 10:11:12+01:00"},
    };
    for (const auto& [written, readBack] : cases) {
        ExifChain exif;
        exif.Ascii(tags::DateTimeOriginal, written);
        EXPECT_EQ(SidecarTags(m_folder, exif)["XMP-exif:DateTimeOriginal"], readBack);
    }
}

TEST_F(XmpInterop, GpsTimeReadsBackAsTheSameUtcMoment)
{
    testing::ZoneScope zone("America/Los_Angeles");
    struct Case {
        DWORD hms[3];
        WORD dateTag;
        const char* date;
        const char* readBack;
    } cases[] = {
        {{14, 30, 59}, tags::GpsDateStamp, "2012:05:03", "2012:05:03 14:30:59Z"},
        // 16:30 on a winter evening in Los Angeles is already the next day in UTC.
        {{0, 30, 0}, tags::DateTimeOriginal, "2012:01:15 16:30:00", "2012:01:16 00:30:00Z"},
    };
    for (const Case& c : cases) {
        const DWORD rationals[6] = {c.hms[0], 1, c.hms[1], 1, c.hms[2], 1};
        ExifChain exif;
        exif.Add(tags::GpsTimeStamp, TIFF_RATIONAL).SetRaw(TIFF_RATIONAL, rationals, 3);
        exif.Ascii(c.dateTag, c.date);
        EXPECT_EQ(SidecarTags(m_folder, exif)["XMP-exif:GPSDateTime"], c.readBack) << c.date;
    }
}

} // namespace
} // namespace metadata
