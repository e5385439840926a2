#include "catalogue/assets/Asset.h"
#include "catalogue/data/DataManager.h"
#include "catalogue/entries/DirEntry.h"
#include "catalogue/files/EntryFileUtils.h"
#include "imaging/dib/DIB.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/testing/TestPictures.h"
#include "platform/text/Utf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

using FitDIBToBoxTest = FactoryTest;

TEST_F(FitDIBToBoxTest, FitsIntoTheBoxWithoutEnlarging)
{
    struct Case {
        SIZE source;
        SIZE box;
        int edge;
        int square;
        SIZE expected;
    };
    const Case cases[] = {
        {{100, 50}, {160, 120}, 0, 0, {100, 50}},   {{1600, 1200}, {160, 120}, 0, 0, {160, 120}},
        {{1000, 1}, {100, 100}, 0, 0, {100, 1}},    {{512, 256}, {10, 10}, 256, 1, {256, 128}},
        {{160, 120}, {160, 120}, 0, 0, {160, 120}}, {{3000, 2}, {100, 100}, 0, 0, {100, 1}},
    };
    for (const Case& c : cases) {
        const CDIBPtr source = testpic::Filled24(c.source.cx, c.source.cy, 10, 20, 30);
        CDIBPtr out;
        ASSERT_EQ(FitDIBToBox(source, c.box, c.edge, c.square, out), 1) << c.source.cx << "x" << c.source.cy;
        ASSERT_TRUE(out.IsValid());
        EXPECT_EQ(out->GetWidth(), c.expected.cx) << c.source.cx << "x" << c.source.cy;
        EXPECT_EQ(out->GetHeight(), c.expected.cy) << c.source.cx << "x" << c.source.cy;
        EXPECT_NE(out.Get(), source.Get()) << "a new picture, never the source";
        EXPECT_EQ(testpic::At(out, 0, 0)[2], 30);
    }
}

TEST_F(FitDIBToBoxTest, AnEmptySourceLeavesTheOutputAlone)
{
    const CDIBPtr kept = testpic::Make(4, 4, 24);
    CDIBPtr out = kept;
    EXPECT_EQ(FitDIBToBox(CDIBPtr(), {160, 120}, 0, 0, out), 0);
    EXPECT_EQ(out.Get(), kept.Get());
}

// Knows some paths as entries, existing or gone.
class KnownEntries final : public CDataManager {
public:
    class Entry final : public CDirEntry {
    public:
        explicit Entry(bool exists) : CDirEntry(RefCountPtr<CAsset>(), nullptr, DirEntryRefCountPtr(), nullptr, nullptr), m_exists(exists) {}
        BOOL Exists(int bRefresh, int bFollow) override { return bRefresh == 1 && bFollow == 0 && m_exists; }

    private:
        const bool m_exists;
    };

    DirEntryRefCountPtr GetDirEntryFromPath(const CString& path, const DirEntryRefCountPtr&) override
    {
        asked.push_back(text::ToUtf8(path.GetString()));
        const auto found = entries.find(asked.back());
        return found != entries.end() ? DirEntryRefCountPtr(new Entry(found->second)) : DirEntryRefCountPtr();
    }

    std::map<std::string, bool> entries;
    std::vector<std::string> asked;
};

class UniqueNameTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_root = std::filesystem::path(testing::TempDir()) /
                 ("catalogue-files-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "2019.trip");
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    std::string Path(const std::string& name) const { return (m_root / name).string(); }
    void Existing(std::initializer_list<std::string> names)
    {
        for (const std::string& name : names)
            m_catalogue.entries[Path(name)] = true;
    }
    std::string Unique(const std::string& name, WCHAR separator = 0)
    {
        CString out = u"untouched";
        if (!MakeUniqueFileName(text::ToUtf16(Path(name)).c_str(), out, separator, &m_catalogue))
            return "<none>";
        return std::filesystem::path(text::ToUtf8(out.GetString())).lexically_relative(m_root).string();
    }

    std::filesystem::path m_root;
    KnownEntries m_catalogue;
};

TEST_F(UniqueNameTest, StepsTheNumberAfterTheSeparator)
{
    Existing({"IMG.jpg", "IMG_2.jpg", "scan-9.tif", "2019.jpg", "IMG_5.jpg", "2019.trip/notes"});
    EXPECT_EQ(Unique("IMG.jpg"), "IMG_3.jpg");
    EXPECT_EQ(Unique("scan-9.tif", u'-'), "scan-10.tif");
    EXPECT_EQ(Unique("2019.jpg"), "2019_2.jpg");
    EXPECT_EQ(Unique("IMG_5.jpg"), "IMG_6.jpg");
    EXPECT_EQ(Unique("free.jpg"), "free.jpg");
    EXPECT_EQ(Unique("2019.trip/notes"), "2019.trip/notes_2") << "the folder's dot is no extension";
}

TEST_F(UniqueNameTest, AnEntryThatIsGoneLeavesItsNameFree)
{
    Existing({"a.jpg"});
    m_catalogue.entries[Path("a_2.jpg")] = false;
    EXPECT_EQ(Unique("a.jpg"), "a_2.jpg");
}

TEST_F(UniqueNameTest, WithoutAnEntryTheDiskDecides)
{
    std::ofstream(Path("b.jpg")).put('x');
    std::ofstream(Path("b_2.jpg")).put('x');
    EXPECT_EQ(Unique("b.jpg"), "b_3.jpg");
    EXPECT_EQ(m_catalogue.asked.size(), 3u);
}

TEST_F(UniqueNameTest, GivesUpWhenEveryNameIsTakenAndNeedsADataManager)
{
    class Everything final : public CDataManager {
        DirEntryRefCountPtr GetDirEntryFromPath(const CString&, const DirEntryRefCountPtr&) override
        {
            return DirEntryRefCountPtr(new KnownEntries::Entry(true));
        }
    } everything;
    CString out = u"untouched";
    EXPECT_FALSE(MakeUniqueFileName(text::ToUtf16(Path("c.jpg")).c_str(), out, 0, &everything));
    EXPECT_TRUE(out.IsEmpty());

    out = u"untouched";
    EXPECT_FALSE(MakeUniqueFileName(text::ToUtf16(Path("c.jpg")).c_str(), out, 0, nullptr));
    EXPECT_EQ(out, CString(u"untouched"));
}

TEST(IsLibraryFile, RecognisesTheExtensionInAnyCase)
{
    EXPECT_EQ(IsLibraryFile(u"/home/u/Pictures.LIBRARY-MS"), 1);
    EXPECT_EQ(IsLibraryFile(u"Music.library-ms"), 1);
    EXPECT_EQ(IsLibraryFile(u"library-ms"), 0);
    EXPECT_EQ(IsLibraryFile(u"Pictures.library-ms.bak"), 0);
    EXPECT_EQ(IsLibraryFile(u"/a.library-ms/photo"), 0);
    EXPECT_EQ(IsLibraryFile(nullptr), 0);
}

} // namespace
