#include "catalogue/assets/tests/AssetFolderTest.h"
#include "catalogue/data/MetadataFieldDefs.h"
#include "catalogue/data/MetadataValue.h"
#include "platform/fs/FileAttributes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

using cataloguetest::PathText;

using AssetFieldTest = cataloguetest::AssetFolderTest;

TEST_F(AssetFieldTest, FileFieldsComeFromTheCatalogueOrTheFileAsTheModeAllows)
{
    // The catalogue says 2048 bytes; the file on disk has 3.
    const struct {
        int mode;
        bool scanned;
        bool known;
        double size;
    } cases[] = {
        {3, true, true, 0},    {1, true, true, 2048}, {1, false, false, 2048}, {0, true, true, 2048},
        {0, false, true, 3},   {5, true, true, 3},    {4, true, true, 3},
    };
    int round = 0;
    for (const auto& c : cases) {
        const fs::path file = m_temp.Write("p" + std::to_string(round) + ".jpg", "abc");
        const CString name = PathText(file.filename());
        m_manager.catalog.Store(40, name, {900 + round, 0, c.scanned ? FILETIME{20000, 0} : FILETIME{}, 7, 2048.0});
        const RefCountPtr<CAsset> asset = Asset(file);
        ASSERT_EQ(asset->GetAssetID(1), 900 + round);
        double size = -1;
        const int writesBefore = m_manager.catalog.updates + m_manager.catalog.adds;
        EXPECT_EQ(asset->GetFileSize(&size, c.mode), c.known) << "mode " << c.mode;
        EXPECT_EQ(size, c.size) << "mode " << c.mode << (c.scanned ? ", scanned" : ", not scanned");
        EXPECT_EQ(m_manager.catalog.updates + m_manager.catalog.adds - writesBefore, c.mode == 4 ? 1 : 0)
            << "mode 4 writes what it read";
        ++round;
    }
}

TEST_F(AssetFieldTest, DimensionTextsShowPagesSizeAndColours)
{
    const struct {
        LONG pages, width, height, bits;
        const char16_t* dimensions;
        const char16_t* size;
    } cases[] = {
        {1, 640, 480, 8, u"640x480x256", u"640x480"},
        {1, 640, 480, 24, u"640x480x24b", u"640x480"},
        {3, 640, 480, 24, u"3@640x480x24b", u"640x480"},
        {1, 16, 16, 1, u"16x16x2", u"16x16"},
        {1, 0, 480, 24, u"", u""},
    };
    for (const auto& c : cases) {
        const RefCountPtr<CAsset> asset = Asset(m_temp.Path() / "a.jpg");
        asset->SetPageCount(c.pages, 2);
        asset->SetWidth(c.width, 2);
        asset->SetHeight(c.height, 2);
        asset->SetBitDepth(c.bits, 2);
        CString text;
        EXPECT_TRUE(asset->GetDimensionsText(&text, 3));
        EXPECT_EQ(text, c.dimensions);
        EXPECT_TRUE(asset->GetSizeText(&text, 3));
        EXPECT_EQ(text, c.size);
    }
    const RefCountPtr<CAsset> notPicture = Asset(m_temp.Path() / "notes.txt");
    CString text;
    EXPECT_FALSE(notPicture->GetDimensionsText(&text, 3));
}

TEST_F(AssetFieldTest, ANewWidthEmptiesTheTextsThatShowIt)
{
    const RefCountPtr<CAsset> asset = Asset(m_temp.Path() / "a.jpg");
    asset->SetPageCount(1, 2);
    asset->SetWidth(100, 2);
    asset->SetHeight(50, 2);
    asset->SetBitDepth(24, 2);
    CString text;
    asset->GetDimensionsText(&text, 3);
    asset->GetUncompressedSizeText(&text, 3);
    EXPECT_TRUE(text.Find(u"15 ") == 0) << "100 x 50 x 3 bytes round up to 15 KB";
    asset->SetWidth(200, 2);
    asset->GetDimensionsText(&text, 3);
    EXPECT_EQ(text, u"200x50x24b");
    asset->GetUncompressedSizeText(&text, 3);
    EXPECT_TRUE(text.Find(u"30 ") == 0);
}

TEST_F(AssetFieldTest, FileSizeTextsCountStartedKilobytesAndFoldersWithoutSizeHaveNone)
{
    const struct {
        std::string content;
        const char16_t* prefix;
    } cases[] = {{"", u"0 "}, {"x", u"1 "}, {std::string(1024, 'x'), u"1 "}, {std::string(1025, 'x'), u"2 "}};
    int round = 0;
    for (const auto& c : cases) {
        const RefCountPtr<CAsset> asset = Asset(m_temp.Write("f" + std::to_string(round++) + ".jpg", c.content));
        CString text;
        EXPECT_TRUE(asset->GetFileSizeText(&text, 5));
        EXPECT_EQ(text.Find(c.prefix), 0) << CStringA(text).GetString();
    }
    const fs::path empty = m_temp.Path() / "empty";
    fs::create_directory(empty);
    CAsset folder(PathText(empty), m_folder, {}, &m_manager, true, false);
    CString text;
    EXPECT_FALSE(folder.GetFileSizeText(&text, 5));
}

TEST_F(AssetFieldTest, TheSameCaptionTwiceMarksTheMetadataUnembeddedOnceAndNeverInArchives)
{
    m_manager.catalog.Store(40, u"a.jpg", {501});
    const RefCountPtr<CAsset> asset = Asset(m_temp.Write("a.jpg"));
    ASSERT_EQ(asset->GetAssetID(1), 501);
    EXPECT_TRUE(asset->SetCaption(u"Harbour", 1, false));
    EXPECT_TRUE(asset->IsEmbedPending());
    asset->LockRecord()->embedPending = 0;
    asset->UnlockRecord();
    EXPECT_TRUE(asset->SetCaption(u"Harbour", 1, false));
    EXPECT_FALSE(asset->IsEmbedPending()) << "an unchanged caption marks nothing";
    CString caption;
    EXPECT_TRUE(asset->GetCaption(&caption, 3));
    EXPECT_EQ(caption, u"Harbour");
    EXPECT_EQ(m_manager.catalog.written.caption, u"Harbour");

    m_folderFake->kind = FolderKind::Archive;
    const RefCountPtr<CAsset> packed = Asset(m_temp.Path() / "b.jpg");
    EXPECT_TRUE(packed->SetCaption(u"Pier", 2, false));
    EXPECT_FALSE(packed->IsEmbedPending()) << "metadata is never written into archives";

    m_folderFake->catalogDisabled = true;
    const RefCountPtr<CAsset> outside = Asset(m_temp.Path() / "c.jpg");
    EXPECT_FALSE(outside->SetCaption(u"Quay", 1, false)) << "a closed gate changes nothing";
    outside->GetCaption(&caption, 3);
    EXPECT_TRUE(caption.IsEmpty());
}

TEST_F(AssetFieldTest, ReadOnlyIsSetOnDiskFirstAndHiddenCannotBe)
{
    const fs::path file = m_temp.Write("a.jpg");
    m_manager.catalog.Store(40, u"a.jpg", {501});
    const RefCountPtr<CAsset> asset = Asset(file);
    ASSERT_EQ(asset->GetAssetID(1), 501);

    EXPECT_FALSE(asset->IsReadOnly(0));
    EXPECT_TRUE(asset->SetReadOnly(true, 0));
    EXPECT_NE(GetFileAttributesW(PathText(file)) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_TRUE(asset->IsReadOnly(0));
    const int updates = m_manager.catalog.updates;
    EXPECT_TRUE(asset->SetReadOnly(true, 0));
    EXPECT_EQ(m_manager.catalog.updates, updates) << "already read-only: neither file nor catalogue changes";

    EXPECT_FALSE(asset->SetHidden(true, 0)) << "hiding would mean renaming the file";
    EXPECT_FALSE(asset->IsHidden(0));
    EXPECT_EQ(m_manager.catalog.updates, updates);
    EXPECT_TRUE(asset->SetReadOnly(false, 0));
}

TEST_F(AssetFieldTest, AFoundFileGivesNameSizeTimesAndAttributes)
{
    const fs::path file = m_temp.Write("found.jpg", std::string(5000, 'x'));
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(PathText(file), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    FindClose(search);

    CAsset asset(found, m_folder, {}, &m_manager, false);
    EXPECT_EQ(asset.GetFileName(), u"found.jpg");
    EXPECT_EQ(asset.GetRelativePath(), PathText(file)) << "the folder's path joined with the name";
    double size = 0;
    EXPECT_TRUE(asset.GetFileSize(&size, 3));
    EXPECT_EQ(size, 5000);
    EXPECT_TRUE(asset.IsReadOnly(3));
    FILETIME utc{};
    asset.GetModifiedTimeUTC(&utc);
    EXPECT_EQ(utc.dwLowDateTime, found.ftLastWriteTime.dwLowDateTime);
    EXPECT_FALSE(asset.IsFolder(false));
}

TEST_F(AssetFieldTest, CatalogueFlagsCountsAndPositionsAreStoredAndSentAsAsked)
{
    m_manager.catalog.Store(40, u"a.jpg", {501});
    const RefCountPtr<CAsset> asset = Asset(m_temp.Write("a.jpg"));
    ASSERT_EQ(asset->GetAssetID(1), 501);

    int writes = m_manager.catalog.updates;
    EXPECT_TRUE(asset->SetTagged(true, 1, false));
    EXPECT_TRUE(asset->IsTagged(3));
    EXPECT_FALSE(asset->IsEmbedPending()) << "unmarked";
    EXPECT_EQ(m_manager.catalog.updates, writes + 1);
    EXPECT_TRUE(asset->SetTagged(false, 1, true));
    EXPECT_TRUE(asset->IsEmbedPending()) << "marked and changed";

    const int requests = m_manager.catalog.requests;
    asset->SetKeywordCount(4);
    EXPECT_EQ(asset->GetKeywordCount(false, false), 4);
    EXPECT_EQ(m_manager.catalog.requests, requests) << "a stored count is not asked again";
    const CDBAssetRec* row = asset->LockRecord();
    EXPECT_EQ(row->changedMask & AssetField::Bit(AssetField::KeywordCount), 0u) << "counts are never written";
    asset->UnlockRecord();

    EXPECT_EQ(asset->GetCategoryPosition(), -1);
    EXPECT_TRUE(asset->SetCategoryPosition(3, 7, false));
    EXPECT_TRUE(m_manager.catalog.positions.empty());
    EXPECT_TRUE(asset->SetCategoryPosition(5, 7, true));
    EXPECT_TRUE(asset->SetCollectionPosition(-1, 9, true));
    EXPECT_EQ(asset->GetCategoryPosition(), 5);
    EXPECT_EQ(m_manager.catalog.positions,
              (std::vector<std::array<LONG, 3>>{{7, 501, 5}, {-9, 501, -1}}));

    writes = m_manager.catalog.updates;
    MetadataValue modified;
    modified.SetValue(MetadataFieldDef{10}, FILETIME{123456, 7});
    EXPECT_TRUE(asset->SetMetadataValue(10, modified, 1, false, false));
    FILETIME time{};
    EXPECT_TRUE(asset->GetModifiedTime(&time, 3));
    EXPECT_EQ(time.dwHighDateTime, 7u);
    EXPECT_EQ(m_manager.catalog.updates, writes + 1);

    m_folderFake->catalogDisabled = true;
    EXPECT_FALSE(asset->SetRawDate(FILETIME{1, 1}, 1));
    EXPECT_FALSE(asset->SetTagged(true, 1, true));
}

TEST_F(AssetFieldTest, AColourlessFormatOnAWhiteWindowIsHalfYellow)
{
    CAsset::SetWindowColor(0xFFFFFF);
    const RefCountPtr<CAsset> asset = Asset(m_temp.Path() / "a.jpg");
    int colour = 0;
    EXPECT_TRUE(asset->GetFormatColor(&colour));
    EXPECT_EQ(colour, 0x7FFFFF);
    CString type;
    EXPECT_TRUE(asset->GetTypeName(&type));
    EXPECT_FALSE(type.IsEmpty());
}

} // namespace
