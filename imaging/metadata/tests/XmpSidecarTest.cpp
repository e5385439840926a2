// Sidecar files on a real folder: merge, creation, deletion, and the cases
// where the user's file must be left exactly as it was.
#include "imaging/metadata/model/PayloadItems.h"
#include "imaging/metadata/xmp/XmpNamespaces.h"
#include "imaging/metadata/xmp/XmpDocument.h"
#include "imaging/metadata/xmp/XmpSidecar.h"
#include "imaging/metadata/tests/XmpTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace metadata {
namespace {

namespace fs = std::filesystem;
using namespace xmp;
using testing::ListPtr;

class XmpSidecar : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "korvane-sidecar-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_picture = m_folder / "photo.jpg";
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(m_folder, fs::perms::owner_all, ignored);
        fs::remove_all(m_folder, ignored);
    }

    static ListPtr RatingList(const char* rating)
    {
        ListPtr list(new CMetadataList);
        auto* node = new QelMetadataItem(QEL_RATING);
        node->SetValue(rating);
        auto* item = new CQelMetadataItem(node);
        list->AddItem(item);
        item->Release();
        return list;
    }
    void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    static std::string Read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static std::string Packet(const char* ns, const char* path, const char* value)
    {
        XmpDocument doc;
        doc.SetAltDefault(ns, path, value);
        return doc.Serialize();
    }
    std::vector<fs::path> FolderFiles() const
    {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(m_folder))
            out.push_back(e.path().filename());
        return out;
    }

    fs::path m_folder;
    fs::path m_picture;
};

TEST_F(XmpSidecar, NamesFollowTheFileKind)
{
    EXPECT_EQ(XmpSidecarPath("/p/photo.jpg", false), "/p/photo.jpg.xmp");
    EXPECT_EQ(XmpSidecarPath("/p/photo.nef", true), "/p/photo.xmp");
    EXPECT_EQ(XmpSidecarPath("/p/photo.xmp", false), "/p/photo.xmp");
    EXPECT_EQ(XmpSidecarPath("/p/photo.xmp", true), "/p/photo.xmp");
}

TEST_F(XmpSidecar, MergesOverTheExistingSidecar)
{
    Write(m_folder / "photo.jpg.xmp", Packet(kNsDc, "dc:title", "Harbour"));
    ASSERT_TRUE(WriteXmpSidecar(m_picture, RatingList("3").get(), false));
    XmpDocument doc;
    doc.Parse(Read(m_folder / "photo.jpg.xmp"));
    EXPECT_EQ(doc.GetAltDefault(kNsDc, "dc:title"), "Harbour");
    EXPECT_EQ(doc.GetSimple(kNsVantix, "vantix:rating"), "3");
    EXPECT_EQ(FolderFiles(), std::vector<fs::path>{"photo.jpg.xmp"}) << "no scratch file is left behind";
}

TEST_F(XmpSidecar, RawPicturesUseTheNameTheReaderLooksFor)
{
    ASSERT_TRUE(WriteXmpSidecar(m_folder / "photo.nef", RatingList("4").get(), true));
    EXPECT_TRUE(fs::exists(m_folder / "photo.xmp"));
    EXPECT_FALSE(fs::exists(m_folder / "photo.nef.xmp"));
}

TEST_F(XmpSidecar, NothingToWriteCreatesNothingAndKeepsWhatIsThere)
{
    ListPtr empty(new CMetadataList);
    EXPECT_TRUE(WriteXmpSidecar(m_picture, empty.get(), false));
    EXPECT_TRUE(FolderFiles().empty());

    const std::string existing = Packet(kNsDc, "dc:title", "Harbour");
    Write(m_folder / "photo.jpg.xmp", existing);
    EXPECT_TRUE(WriteXmpSidecar(m_picture, empty.get(), false));
    EXPECT_EQ(Read(m_folder / "photo.jpg.xmp"), existing);

    Write(m_folder / "photo.jpg.xmp", "");
    EXPECT_TRUE(WriteXmpSidecar(m_picture, empty.get(), false));
    EXPECT_FALSE(fs::exists(m_folder / "photo.jpg.xmp")) << "an empty sidecar is deleted";
}

TEST_F(XmpSidecar, SidecarsItCannotUnderstandAreLeftUntouched)
{
    const fs::path sidecar = m_folder / "photo.jpg.xmp";
    const std::string garbage = "<x:xmpmeta><rdf:RDF> not closed";
    Write(sidecar, garbage);
    EXPECT_FALSE(WriteXmpSidecar(m_picture, RatingList("3").get(), false));
    EXPECT_EQ(Read(sidecar), garbage);

    const std::string good = Packet(kNsDc, "dc:title", "Harbour");
    Write(sidecar, good);
    fs::permissions(sidecar, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(WriteXmpSidecar(m_picture, RatingList("3").get(), false)) << "a read-only sidecar stays as it is";
    EXPECT_EQ(Read(sidecar), good);

    fs::permissions(sidecar, fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(m_folder, fs::perms::owner_read | fs::perms::owner_exec);
    if (access(m_folder.c_str(), W_OK) != 0) { // root writes anywhere
        EXPECT_FALSE(WriteXmpSidecar(m_picture, RatingList("3").get(), false));
        EXPECT_EQ(Read(sidecar), good) << "a failed replacement keeps the old sidecar";
    }
}

TEST_F(XmpSidecar, ReplacementKeepsTheFileMode)
{
    const fs::path sidecar = m_folder / "photo.jpg.xmp";
    Write(sidecar, Packet(kNsDc, "dc:title", "Harbour"));
    fs::permissions(sidecar, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WriteXmpSidecar(m_picture, RatingList("5").get(), false));
    EXPECT_EQ(fs::status(sidecar).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

} // namespace
} // namespace metadata
