#include "catalogue/folders/FileFolder.h"
#include "catalogue/folders/tests/FolderRootsFixture.h"

#include <gtest/gtest.h>

namespace {

using folderstest::FolderRootsTest;

TEST_F(FolderRootsTest, FolderRecordsFormOneChainPerLevelUpToTheRootRecord)
{
    std::filesystem::create_directories(Path("r/a/b"));
    const DirEntryRefCountPtr folder = Registry().GetDirEntryFromPath(WidePath("r/a/b"), {});
    LONG id = 0;
    ASSERT_TRUE(folder->GetFolderID(&id, TRUE));
    // Walk the chain up from the folder's record: names back to the root's "/".
    std::vector<CString> names;
    for (LONGLONG current = id; current != 0;) {
        const CDBFolderRec& record = manager.catalog.folders.at(current);
        EXPECT_EQ(record.rootId, manager.rootId);
        names.push_back(record.name);
        current = record.parentId;
    }
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], u"b");
    EXPECT_EQ(names[1], u"a");
    EXPECT_EQ(names[2], CString(Path("r").filename().u16string()));
    EXPECT_EQ(names.back(), u"/");
    EXPECT_EQ(manager.catalog.folders.size(), names.size());

    // A second folder below shares the chain.
    std::filesystem::create_directories(Path("r/a/c"));
    LONG other = 0;
    ASSERT_TRUE(Registry().GetDirEntryFromPath(WidePath("r/a/c"), {})->GetFolderID(&other, TRUE));
    EXPECT_EQ(manager.catalog.folders.size(), names.size() + 1);
    EXPECT_EQ(manager.catalog.folders.at(other).parentId, manager.catalog.folders.at(id).parentId);
}

TEST_F(FolderRootsTest, FoldersOfMediaNotMountedShareTheRootRecord)
{
    CFileFolder folder(&manager, false);
    LONGLONG id = 0;
    ASSERT_EQ(folder.LoadFolderRecord(u"<Unmounted [3]>", u"a/b", nullptr, {}, &id, true), 1);
    EXPECT_EQ(manager.catalog.folders.at(id).name, u"/");
    EXPECT_EQ(manager.catalog.folders.at(id).parentId, 0);
}

TEST_F(FolderRootsTest, WithoutACatalogueTheRecordIsAskedForAgain)
{
    std::filesystem::create_directories(Path("n"));
    const DirEntryRefCountPtr folder = Registry().GetDirEntryFromPath(WidePath("n"), {});
    manager.catalog.catalogOpen = false;
    LONG id = 0;
    EXPECT_FALSE(folder->GetFolderID(&id, TRUE));
    manager.catalog.catalogOpen = true;
    EXPECT_TRUE(folder->GetFolderID(&id, TRUE));
    EXPECT_NE(id, 0);
}

TEST_F(FolderRootsTest, RootWithoutIdentifierIsAskedAgainUntilCreateIsAsked)
{
    manager.rootId = 0;
    CFileFolder folder(&manager, false);
    LONGLONG id = -1;
    EXPECT_EQ(folder.LoadFolderRecord(u"/", u"x", nullptr, {}, &id, false), 1);
    EXPECT_EQ(id, 0);
    folder.LoadFolderRecord(u"/", u"x", nullptr, {}, &id, false);
    EXPECT_EQ(manager.rootIdRequests.load(), 2);
    folder.LoadFolderRecord(u"/", u"x", nullptr, {}, &id, true);
    folder.LoadFolderRecord(u"/", u"x", nullptr, {}, &id, true);
    EXPECT_EQ(manager.rootIdRequests.load(), 3);
}

TEST_F(FolderRootsTest, ViewSortIsStoredWithNoSortAsZeroAndReadBackOnlyFromTwoUp)
{
    std::filesystem::create_directories(Path("s"));
    const DirEntryRefCountPtr entry = Registry().GetDirEntryFromPath(WidePath("s"), {});
    const RefCountPtr<CVirtualFolder> folder = FolderObjectOf(entry);
    LONG key = -1;
    int reversed = 0;
    EXPECT_FALSE(folder->SetFolderViewSort(5, true)) << "no record yet";
    EXPECT_FALSE(folder->GetFolderViewSort(&key, &reversed));
    LONG id = 0;
    ASSERT_TRUE(entry->GetFolderID(&id, TRUE));

    struct Case {
        LONG set;
        LONG stored;
        bool read;
        LONG readKey;
    };
    for (const Case& c : {Case{-1, 0, false, -1}, Case{1, 1, false, -1}, Case{5, 5, true, 5}}) {
        EXPECT_TRUE(folder->SetFolderViewSort(c.set, true));
        EXPECT_EQ(manager.catalog.folders.at(id).sort, c.stored);
        key = -1;
        reversed = 0;
        EXPECT_EQ(folder->GetFolderViewSort(&key, &reversed), c.read);
        EXPECT_EQ(key, c.readKey);
        EXPECT_EQ(reversed, c.read ? 1 : 0);
    }
    EXPECT_TRUE(folder->SetFolderTypeFlag(true));
    EXPECT_TRUE(folder->GetFolderTypeFlag());
    EXPECT_EQ(manager.catalog.folders.at(id).folderType & 1, 1);
}

TEST_F(FolderRootsTest, ExclusionOfAnAncestorReachesFoldersMadeLater)
{
    std::filesystem::create_directories(Path("e/c/d"));
    CFolderRootRegistry& registry = Registry();
    const DirEntryRefCountPtr top = registry.GetDirEntryFromPath(WidePath("e"), {});
    EXPECT_FALSE(top->IsCatalogDisabled(0, TRUE));
    // A folder object below that already answered "included" from memory.
    const DirEntryRefCountPtr known = registry.GetDirEntryFromPath(WidePath("e/c"), {});
    EXPECT_FALSE(known->IsCatalogDisabled(0, TRUE));
    std::filesystem::create_directories(Path("ex"));
    const DirEntryRefCountPtr sibling = registry.GetDirEntryFromPath(WidePath("ex"), {});
    EXPECT_FALSE(sibling->IsCatalogDisabled(0, TRUE));
    LONG id = 0;
    ASSERT_TRUE(top->GetFolderID(&id, TRUE));
    const DirEntryRefCountPtr picture = registry.GetDirEntryFromPath(WidePath("e/c/p.jpg"), {});
    const DirEntryRefCountPtr outside = registry.GetDirEntryFromPath(WidePath("ex/p.jpg"), {});
    for (const DirEntryRefCountPtr& entry : {picture, outside}) {
        entry->LockAsset()->caption = u"known";
        entry->UnlockAsset();
    }
    ASSERT_TRUE(FolderObjectOf(top)->SetExcluded(WidePath("e"), true));
    // What the catalogue knew of the items below is forgotten, and only there.
    EXPECT_EQ(picture->LockAsset()->caption, u"");
    picture->UnlockAsset();
    EXPECT_EQ(outside->LockAsset()->caption, u"known");
    outside->UnlockAsset();
    EXPECT_EQ(manager.catalog.folders.at(id).exclusion, FolderExclusion::Excluded);
    EXPECT_TRUE(top->IsCatalogDisabled(0, TRUE));
    EXPECT_TRUE(known->IsCatalogDisabled(0, TRUE));
    EXPECT_TRUE(registry.GetDirEntryFromPath(WidePath("e/c/d"), {})->IsCatalogDisabled(0, TRUE));
    EXPECT_FALSE(sibling->IsCatalogDisabled(0, TRUE)) << "a name that only begins alike is no descendant";
}

} // namespace
