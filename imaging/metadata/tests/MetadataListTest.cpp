// Lists and items as plug-ins and the save path use them.
#include "imaging/metadata/model/MetadataKinds.h"
#include "imaging/metadata/model/MetadataList.h"
#include "imaging/metadata/model/PayloadItems.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace metadata {
namespace {

// An item that records its releases instead of deleting itself, so a test can
// see how often the list released it.
class CountingItem : public MD_MetadataItem {
public:
    explicit CountingItem(const GUID& kind) : m_kind(kind) {}
    GUID* GetType(GUID* r) override { *r = m_kind; return r; }
    void* GetData() override { return nullptr; }
    void Release() override { --refs; }
    LONG AddRef() override { return ++refs; }
    LONG refs = 1;

private:
    GUID m_kind;
};

struct ListDeleter {
    void operator()(CMetadataList* l) const { l->Release(); }
};
using ListPtr = std::unique_ptr<CMetadataList, ListDeleter>;

TEST(MetadataList, AddingReplacesTheSameKindAndAppends)
{
    CountingItem exif1(MD_TYPE_EXIF), iptc(MD_TYPE_IPTC), exif2(MD_TYPE_EXIF);
    ListPtr list(new CMetadataList);
    list->AddItem(&exif1);
    list->AddItem(&iptc);
    EXPECT_EQ(list->AddItem(&exif2), 1);
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(exif1.refs, 1) << "the replaced item is released";
    MD_MetadataItem* last = list->GetItem(1);
    EXPECT_EQ(last, &exif2);
    last->Release();
    EXPECT_EQ(list->GetItem(2), nullptr);
    EXPECT_EQ(list->GetItem(-1), nullptr);
    list.reset();
    EXPECT_EQ(iptc.refs, 1);
    EXPECT_EQ(exif2.refs, 1);
}

TEST(MetadataList, AddingTheSameObjectTwiceKeepsOneReference)
{
    CountingItem item(MD_TYPE_XMP); // outlives the list that releases it
    ListPtr list(new CMetadataList);
    list->AddItem(&item);
    list->AddItem(&item);
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(item.refs, 2);
}

TEST(MetadataList, ReleaseReleasesEachItemOnceAndSharedItemsSurvive)
{
    auto* list = new CMetadataList;
    auto* shared = new CStringMetadataItem(MD_TYPE_PAGE_NAME, "page");
    shared->AddRef();
    list->AddItem(shared);
    shared->Release(); // the list's reference and ours remain
    auto* flag = new CDWORDMetadataItem(MD_TYPE_RECONCILE_FLAG, 1);
    list->AddItem(flag);
    flag->Release(); // the list holds the only reference now
    list->Release();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(shared->GetBytes())), "page");
    EXPECT_EQ(shared->GetLength(), 5u);
    shared->Release();
}

TEST(MetadataFinders, ReconcileFlagResolutionAndBlobs)
{
    EXPECT_EQ(GetReconcileFlag(nullptr), 0);
    ListPtr list(new CMetadataList);
    EXPECT_EQ(GetReconcileFlag(list.get()), -1);
    auto add = [&](CMetadataItem* item) { list->AddItem(item); item->Release(); };
    add(new CDWORDMetadataItem(MD_TYPE_RECONCILE_FLAG, 7));
    EXPECT_EQ(GetReconcileFlag(list.get()), 7);

    const BYTE shortRecord[8] = {};
    add(new CBlobMetadataItem(MD_TYPE_RESOLUTION, shortRecord, sizeof shortRecord));
    EXPECT_EQ(FindImageResolution(list.get(), nullptr), nullptr);
    add(new CImageResolutionMetadata(MD_TYPE_RESOLUTION, ResolutionRecord{12, 300, 150}));
    ASSERT_NE(FindImageResolution(list.get(), nullptr), nullptr);
    EXPECT_EQ(FindImageResolution(list.get(), nullptr)->y, 150);

    add(new CStringMetadataItem(MD_TYPE_XMP, "<x/>"));
    DWORD length = 0;
    EXPECT_STREQ(reinterpret_cast<const char*>(FindXmpPacket(list.get(), &length)), "<x/>");
    EXPECT_EQ(length, 5u);
    EXPECT_TRUE(HasItemOfType(list.get(), MD_TYPE_XMP));
    EXPECT_FALSE(HasItemOfType(list.get(), MD_TYPE_AUDIO));
    EXPECT_EQ(FindExifMetadata(nullptr), nullptr);
}

TEST(MetadataFinders, MergeMissingKindsKeepsTargetItems)
{
    ListPtr target(new CMetadataList), source(new CMetadataList);
    auto add = [](CMetadataList* l, CMetadataItem* item) { l->AddItem(item); item->Release(); };
    add(target.get(), new CStringMetadataItem(MD_TYPE_XMP, "mine"));
    add(source.get(), new CStringMetadataItem(MD_TYPE_XMP, "theirs"));
    add(source.get(), new CStringMetadataItem(MD_TYPE_TEXT, "text"));
    MergeMissingKinds(target.get(), source.get());
    EXPECT_EQ(target->GetCount(), 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(FindXmpPacket(target.get(), nullptr)), "mine");
    EXPECT_STREQ(reinterpret_cast<const char*>(FindTextData(target.get(), nullptr)), "text");
}

class FileItem : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() / ("korvane-meta-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::filesystem::path m_folder;
};

TEST_F(FileItem, ReadsTheWholeFileAndMissingFilesAreAbsent)
{
    const auto path = m_folder / "note.wav";
    std::ofstream(path, std::ios::binary) << std::string(1000, 'a');
    ListPtr list(new CMetadataList);
    auto* audio = new CFileMetadataItem(MD_TYPE_AUDIO, path);
    list->AddItem(audio);
    audio->Release();
    DWORD length = 0;
    ASSERT_NE(FindAudioData(list.get(), &length), nullptr);
    EXPECT_EQ(length, 1000u);

    auto* missing = new CFileMetadataItem(MD_TYPE_ICC_PROFILE, m_folder / "none.icc");
    list->AddItem(missing);
    missing->Release();
    EXPECT_EQ(FindIccProfile(list.get(), &length), nullptr);
}

TEST_F(FileItem, FileBeyondTheBlobLimitGetsNoPayload)
{
    const auto path = m_folder / "huge.bin";
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, (off_t(1) << 32) + 16), 0); // sparse: no disk space used
    ::close(fd);
    auto* item = new CFileMetadataItem(MD_TYPE_AUDIO, path);
    EXPECT_EQ(item->GetBytes(), nullptr);
    item->Release();
}

TEST(PayloadItems, TableBecomesListHighestTagFirst)
{
    ExifMetadata table;
    for (WORD tag : {WORD(306), WORD(271), WORD(272)}) {
        auto* e = new ExifMetadataItem(tag, TIFF_ASCII);
        e->SetAscii(u"x");
        table.InsertSorted(e);
    }
    auto* item = new CExifMetadataItem(table);
    std::vector<WORD> tags;
    for (auto* e = item->GetList(); e; e = e->next)
        tags.push_back(e->tag);
    EXPECT_EQ(tags, (std::vector<WORD>{306, 272, 271}));
    ExifMetadata back(item->GetList());
    EXPECT_EQ(back.GetAt(0)->tag, 271);
    item->Release();
}

} // namespace
} // namespace metadata
