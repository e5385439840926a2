#include "catalogue/descriptions/DescriptionImporter.h"
#include "catalogue/descriptions/tests/DiskCatalogue.h"
#include "core/format/tests/FakeStrings.h"
#include "core/progress/IProgress.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using descriptiontest::DiskCatalogue;
namespace stdfs = std::filesystem;

class DescriptionImportTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_root = stdfs::path(testing::TempDir()) / ("catalogue-descriptions-" + std::to_string(::getpid()) + "-" +
                                                   testing::UnitTest::GetInstance()->current_test_info()->name());
        stdfs::remove_all(m_root);
        stdfs::create_directories(m_root);
    }
    void TearDown() override { stdfs::remove_all(m_root); }

    std::string Path(const std::string& relative) const { return (m_root / relative).string(); }
    CString WidePath(const std::string& relative) const { return CString(text::ToUtf16(Path(relative))); }
    void Write(const std::string& relative, const std::string& content) const
    {
        stdfs::create_directories((m_root / relative).parent_path());
        std::ofstream(m_root / relative, std::ios::binary) << content;
    }
    CDirRefTable List(const std::string& folder)
    {
        CDirRefTable entries;
        EXPECT_TRUE(m_importer.ListFolder(WidePath(folder), entries));
        return entries;
    }

    stdfs::path m_root;
    DiskCatalogue m_catalogue;
    CDescriptionImporter m_importer{m_catalogue};
    const std::atomic<bool> m_running{false};
};

TEST_F(DescriptionImportTest, NamedFilesGetTheirDescriptionsAsCaptions)
{
    Write("pics/my photo.jpg", "");
    Write("pics/img_0001.jpg", "");
    Write("pics/other.jpg", "");
    Write("elsewhere/target.jpg", "");
    Write("pics/link.lnk", Path("elsewhere/target.jpg"));
    Write("pics/broken.lnk", Path("elsewhere/gone.jpg"));
    Write("pics/descript.ion", "\"my photo.jpg\" Harbour at dusk\r\n"
                               "IMG_0001.JPG Beach\r\n"
                               "missing.jpg Never shown\r\n"
                               "link.lnk Through the shortcut\r\n"
                               "broken.lnk Nowhere\r\n");

    const int captions = m_importer.ApplyDescriptions(List("pics"), WidePath("pics/descript.ion"), m_running);

    EXPECT_EQ(captions, 3);
    const std::map<std::string, std::string> expected{{Path("pics/my photo.jpg"), "Harbour at dusk"},
                                                      {Path("pics/img_0001.jpg"), "Beach"},
                                                      {Path("elsewhere/target.jpg"), "Through the shortcut"}};
    EXPECT_EQ(m_catalogue.Captions(), expected);
    EXPECT_EQ(m_catalogue.Added().size(), 3u) << "each captioned item is added to the catalogue first";
    EXPECT_TRUE(m_catalogue.OnlyQuiet()) << "a worker never asks for a message box";
}

TEST_F(DescriptionImportTest, WithoutADescriptionFileNothingChanges)
{
    Write("pics/a.jpg", "");
    Write("pics/empty.ion", "");
    EXPECT_EQ(m_importer.ApplyDescriptions(List("pics"), WidePath("pics/descript.ion"), m_running), 0);
    EXPECT_EQ(m_importer.ApplyDescriptions(List("pics"), WidePath("pics/empty.ion"), m_running), 0);
    EXPECT_TRUE(m_catalogue.Captions().empty());
}

TEST_F(DescriptionImportTest, CancelStopsBeforeTheNextEntryKeepingEarlierCaptions)
{
    Write("pics/a.jpg", "");
    Write("pics/b.jpg", "");
    Write("pics/c.jpg", "");
    Write("pics/descript.ion", "a.jpg one\nb.jpg two\nc.jpg three\n");
    std::atomic<bool> cancel{false};
    const CDirRefTable entries = List("pics");
    int seen = 0;
    const int captions = m_importer.ApplyDescriptions(entries, WidePath("pics/descript.ion"), cancel, [&](int done) {
        seen = done;
        cancel = done == 1;
    });
    EXPECT_EQ(captions, 1);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(m_catalogue.Captions().size(), 1u);
}

TEST_F(DescriptionImportTest, TreeWalkListsChildrenFirstWithoutFollowingLinksOrMovingTheCurrentFolder)
{
    stdfs::create_directories(m_root / "top/b/deep");
    stdfs::create_directories(m_root / "top/a");
    Write("top/a/file.jpg", "");
    stdfs::create_directory_symlink(m_root / "top", m_root / "top/b/loop");
    const stdfs::path before = stdfs::current_path();

    const std::vector<CString> folders = CDescriptionImporter::FoldersBelow(WidePath("top"), m_running);

    EXPECT_EQ(stdfs::current_path(), before);
    std::vector<std::string> names;
    for (const CString& folder : folders)
        names.push_back(stdfs::path(text::ToUtf8(folder.GetString())).lexically_relative(m_root).string());
    EXPECT_EQ(names, (std::vector<std::string>{"top/a", "top/b/deep", "top/b"}));

    const std::atomic<bool> cancelled{true};
    EXPECT_TRUE(CDescriptionImporter::FoldersBelow(WidePath("top"), cancelled).empty());
}

TEST_F(DescriptionImportTest, DescriptionFileIsDescriptIonElseTheFirstIonFile)
{
    Write("both/descript.ion", "");
    Write("both/a.ion", "");
    Write("other/notes.ion", "");
    Write("other/zz.ion", "");
    stdfs::create_directories(m_root / "dir/folder.ion");
    stdfs::create_directories(m_root / "none");
    EXPECT_EQ(CDescriptionImporter::FindDescriptionFile(WidePath("both")), WidePath("both/descript.ion"));
    EXPECT_EQ(CDescriptionImporter::FindDescriptionFile(WidePath("other")), WidePath("other/notes.ion"));
    EXPECT_TRUE(CDescriptionImporter::FindDescriptionFile(WidePath("dir")).IsEmpty());
    EXPECT_TRUE(CDescriptionImporter::FindDescriptionFile(WidePath("none")).IsEmpty());
}

// Records what the import shows; cancels after a number of checks when asked.
class RecordingProgress final : public IProgress {
public:
    void SetRange(std::u16string_view caption, LONG start, LONG end, LONG, std::u16string_view, bool) override
    {
        ranges.push_back({CString(caption), start, end});
    }
    bool SetText(std::u16string_view text) override
    {
        texts.emplace_back(text);
        return true;
    }
    bool SetTextAndStep(std::u16string_view, LONG) override { return true; }
    bool Step(LONG) override { return true; }
    bool SetPos(LONG position) override
    {
        positions.push_back(position);
        return true;
    }
    double GetProgress() override { return 0; }
    bool IsCancelled() override { return ++checks > cancelAfter; }
    void Show() override {}
    void Hide() override {}
    void Finish() override {}

    struct Range {
        CString caption;
        LONG start;
        LONG end;
        bool operator==(const Range&) const = default;
    };
    std::vector<Range> ranges;
    std::vector<CString> texts;
    std::vector<LONG> positions;
    int checks = 0;
    int cancelAfter = 1000;
};

TEST_F(DescriptionImportTest, FolderListImportsFromTheSourceTreeIntoTheTarget)
{
    Write("source/first/descript.ion", "a.jpg From descript\n");
    Write("source/third/notes.ion", "c.jpg From notes\n");
    Write("absolute/descript.ion", "d.jpg Absolute\n");
    Write("target/first/a.jpg", "");
    Write("target/third/c.jpg", "");
    Write("target" + Path("absolute") + "/d.jpg", "");
    stdfs::create_directories(m_root / "source/second");
    RecordingProgress progress;
    const FakeStrings strings({{CDescriptionImporter::kFolderListTextId, u"Importing descriptions"}});

    m_importer.ImportFolders({u"second", u"first", u"third", WidePath("absolute")}, WidePath("target"),
                             WidePath("source"), progress, strings);

    const std::map<std::string, std::string> expected{{Path("target/first/a.jpg"), "From descript"},
                                                      {Path("target/third/c.jpg"), "From notes"},
                                                      {Path("target" + Path("absolute") + "/d.jpg"), "Absolute"}};
    EXPECT_EQ(m_catalogue.Captions(), expected);
    EXPECT_EQ(progress.ranges, (std::vector<RecordingProgress::Range>{{u"Importing descriptions", 0, 4}}));
    EXPECT_EQ(progress.positions, (std::vector<LONG>{2, 3, 4})) << "a skipped first folder moves nothing";
    ASSERT_EQ(progress.texts.size(), 3u);
    EXPECT_EQ(progress.texts[1], WidePath("source/third/notes.ion"));
}

TEST_F(DescriptionImportTest, FolderListStopsWhenCancelled)
{
    Write("source/first/descript.ion", "a.jpg One\n");
    Write("source/second/descript.ion", "b.jpg Two\n");
    Write("target/first/a.jpg", "");
    Write("target/second/b.jpg", "");
    RecordingProgress progress;
    progress.cancelAfter = 1;
    m_importer.ImportFolders({u"first", u"second"}, WidePath("target"), WidePath("source"), progress, FakeStrings({}));
    EXPECT_EQ(m_catalogue.Captions().size(), 1u);
}

} // namespace
