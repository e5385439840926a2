#include "catalogue/entries/DirRefTable.h"
#include "catalogue/folders/FileFolder.h"
#include "catalogue/folders/tests/FolderRootsFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

using folderstest::FolderRootsTest;

class CancelAfter final : public IBrowseCancel {
public:
    explicit CancelAfter(int checks) : m_left(checks) {}
    bool IsCancelled() const override { return --m_left < 0; }

private:
    mutable int m_left;
};

class FileFolderTest : public FolderRootsTest {
protected:
    CFileFolder& FolderOf(const DirEntryRefCountPtr& entry)
    {
        m_folder = FolderObjectOf(entry);
        auto* folder = dynamic_cast<CFileFolder*>(m_folder.Get());
        EXPECT_NE(folder, nullptr);
        return *folder;
    }
    static std::set<CString> Names(const CDirRefTable& table)
    {
        std::set<CString> names;
        for (int i = 0; i < table.GetCount(); ++i) {
            CString name;
            table.GetAt(i)->GetFileName(&name);
            names.insert(name);
        }
        return names;
    }

    RefCountPtr<CVirtualFolder> m_folder;
};

TEST_F(FileFolderTest, BrowsingAFolderListsEveryItemIntoRegistryEntries)
{
    MakeFile("l/.hidden");
    MakeFile("l/b.jpg");
    MakeFile("l/c.txt");
    std::filesystem::create_directories(Path("l/sub"));
    CFolderRootRegistry& registry = Registry();
    CDirRefTable listed;
    EXPECT_EQ(manager.BrowsePath(WidePath("l"), listed, true), 1);
    EXPECT_EQ(Names(listed), (std::set<CString>{u".hidden", u"b.jpg", u"c.txt", u"sub"}));
    for (int i = 0; i < listed.GetCount(); ++i) {
        const DirEntryRefCountPtr entry = listed.GetAt(i);
        EXPECT_EQ(entry, registry.GetDirEntryFromPath(PathOf(entry), {}));
        EXPECT_EQ(PathOf(entry->GetParent()), WidePath("l"));
    }
    const DirEntryRefCountPtr sub = registry.GetDirEntryFromPath(WidePath("l/sub"), {});
    EXPECT_TRUE(sub->IsFolder(0));
    EXPECT_FALSE(registry.GetDirEntryFromPath(WidePath("l/b.jpg"), {})->IsFolder(0));
    // A folder that is not there lists nothing.
    CDirRefTable missing;
    EXPECT_EQ(manager.BrowsePath(WidePath("missing"), missing, true), 0);
    EXPECT_EQ(missing.GetCount(), 0);
}

TEST_F(FileFolderTest, CancelledListingAnswersZeroWithWhatItListedSoFar)
{
    for (const char* name : {"k/1.jpg", "k/2.jpg", "k/3.jpg", "k/4.jpg"})
        MakeFile(name);
    const DirEntryRefCountPtr folderEntry = Registry().GetDirEntryFromPath(WidePath("k"), {});
    CDirRefTable listed;
    const CancelAfter job(2);
    EXPECT_EQ(FolderOf(folderEntry).GetEntries(folderEntry, listed, &job, false, false), 0);
    EXPECT_EQ(listed.GetCount(), 2);
}

TEST_F(FileFolderTest, FirstFourPicturesStopsAtFourPicturesInListingOrder)
{
    for (int i = 0; i < 10; ++i)
        MakeFile("p/a" + std::to_string(i) + ".jpg");
    MakeFile("p/0.txt");
    std::filesystem::create_directories(Path("p/00"));
    const DirEntryRefCountPtr folderEntry = Registry().GetDirEntryFromPath(WidePath("p"), {});
    CDirRefTable listed;
    EXPECT_EQ(FolderOf(folderEntry).GetEntries(folderEntry, listed, nullptr, true, false), 1);
    EXPECT_EQ(Names(listed), (std::set<CString>{u"a0.jpg", u"a1.jpg", u"a2.jpg", u"a3.jpg"}));
}

TEST_F(FileFolderTest, WriteProbesRunOnceAndRepeatTheirFailure)
{
    std::filesystem::create_directories(Path("w"));
    const DirEntryRefCountPtr folderEntry = Registry().GetDirEntryFromPath(WidePath("w"), {});
    CFileFolder& folder = FolderOf(folderEntry);
    const CString absent = WidePath("w/absent");
    CString error;
    EXPECT_FALSE(folder.CanCreateFile(absent, &error));
    const CString expected(std::string(std::strerror(ENOENT)));
    EXPECT_EQ(error, expected);
    std::filesystem::create_directories(Path("w/absent"));
    error.Empty();
    EXPECT_FALSE(folder.CanCreateFile(absent, &error));
    EXPECT_EQ(error, expected);

    EXPECT_TRUE(folder.CanCreateSubfolder(WidePath("w"), &error));
    // Neither probe leaves anything behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("w")), {}), 1);
}

TEST_F(FileFolderTest, SubfolderAnswerIsKeptUntilTheFolderChanges)
{
    MakeFile("h/x/file.jpg");
    const DirEntryRefCountPtr folderEntry = Registry().GetDirEntryFromPath(WidePath("h/x"), {});
    CFileFolder& folder = FolderOf(folderEntry);
    EXPECT_FALSE(folder.HasSubfolders(folderEntry, false, false, true));
    const auto written = std::filesystem::last_write_time(Path("h/x"));
    std::filesystem::create_directories(Path("h/x/new"));
    std::filesystem::last_write_time(Path("h/x"), written);
    EXPECT_FALSE(folder.HasSubfolders(folderEntry, false, false, true)) << "the stored answer counts";
    EXPECT_TRUE(folder.HasSubfolders(folderEntry, false, false, false));
    EXPECT_TRUE(folder.HasSubfolders(folderEntry, false, true, true)) << "another question searches";
    std::filesystem::last_write_time(Path("h/x"), written + std::chrono::seconds(5));
    EXPECT_TRUE(folder.HasSubfolders(folderEntry, false, false, true));
}

TEST_F(FileFolderTest, HiddenSubfoldersCountOnlyWhenAsked)
{
    std::filesystem::create_directories(Path("v/.git"));
    const DirEntryRefCountPtr folderEntry = Registry().GetDirEntryFromPath(WidePath("v"), {});
    CFileFolder& folder = FolderOf(folderEntry);
    EXPECT_FALSE(folder.HasSubfolders(folderEntry, false, false, false));
    EXPECT_TRUE(folder.HasSubfolders(folderEntry, false, true, false));
}

TEST_F(FileFolderTest, CapabilitiesFollowTheFileSystem)
{
    MakeFile("cap/a.jpg");
    const DirEntryRefCountPtr folderEntry = Registry().GetDirEntryFromPath(WidePath("cap"), {});
    CFileFolder& folder = FolderOf(folderEntry);
    struct Case {
        const char* item;
        bool exists;
    };
    for (const Case& c : {Case{"cap/a.jpg", true}, Case{"cap/none/b.jpg", false}}) {
        const CString item = WidePath(c.item);
        EXPECT_EQ(folder.CanRename(item), c.exists) << c.item;
        EXPECT_EQ(folder.CanDelete(item), c.exists) << c.item;
        EXPECT_EQ(folder.CanMove(item), c.exists) << c.item;
        EXPECT_EQ(folder.CanCopy(item), c.exists) << c.item;
    }
}

} // namespace
