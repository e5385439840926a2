#include "catalogue/entries/DirRefTable.h"
#include "catalogue/folders/tests/FolderRootsFixture.h"

#include <gtest/gtest.h>

namespace {

using folderstest::FolderRootsTest;

TEST_F(FolderRootsTest, UserFoldersBecomeRootsBelowTheTopRootAndAbsentOnesStayEmpty)
{
    CFolderRootRegistry& registry = Registry();
    const DirEntryRefCountPtr top = registry.GetTopRoot();
    struct Case {
        CFolderRootRegistry::RootSlot slot;
        const char* folder; // null: the system has no such folder here
        int rootCode;
    };
    const Case cases[] = {
        {CFolderRootRegistry::kDesktopSlot, "home/Desktop", RootCode::Desktop},
        {CFolderRootRegistry::kUserFolderSlot, "home", RootCode::UserFolder},
        {CFolderRootRegistry::kDocumentsSlot, "home/Docs", RootCode::Documents},
        {CFolderRootRegistry::kPicturesSlot, "home/Bilder", RootCode::Pictures},
        {CFolderRootRegistry::kVideosSlot, nullptr, 0},
        {CFolderRootRegistry::kMusicSlot, nullptr, 0},
        {CFolderRootRegistry::kReservedSlot, nullptr, 0},
        {CFolderRootRegistry::kOnlineSlot, nullptr, 0},
    };
    for (const Case& c : cases) {
        const DirEntryRefCountPtr root = registry.GetRoot(c.slot);
        if (c.folder == nullptr) {
            EXPECT_FALSE(root) << c.slot;
            continue;
        }
        ASSERT_TRUE(root) << c.folder;
        EXPECT_EQ(PathOf(root), WidePath(c.folder));
        EXPECT_EQ(root->GetRootKind(), c.rootCode);
        EXPECT_EQ(root->GetParent(), top);
    }
    EXPECT_EQ(registry.GetDesktopRoot()->GetTag(), 1);
    EXPECT_EQ(top->GetRootKind(), RootCode::Top);
    EXPECT_FALSE(top->GetParent());
}

TEST_F(FolderRootsTest, ResolvingBelowAUserFolderHangsUnderItsRootEntry)
{
    MakeFile("home/Bilder/x.jpg");
    CFolderRootRegistry& registry = Registry();
    const DirEntryRefCountPtr picture = registry.GetDirEntryFromPath(WidePath("home/Bilder/x.jpg"), {});
    EXPECT_EQ(picture->GetParent(), registry.GetPicturesRoot());
    // The desktop's own entry is passed over: a plain look-up gets another
    // entry of the same folder.
    const DirEntryRefCountPtr desktop = registry.GetDirEntryFromPath(WidePath("home/Desktop"), {});
    EXPECT_NE(desktop, registry.GetDesktopRoot());
    EXPECT_TRUE(desktop->GetAsset()->IsSameAsset(registry.GetDesktopRoot()->GetAsset()));
}

TEST_F(FolderRootsTest, TopRootListsThePlacesOfTheFirstLevelInTheirOrderTheSameEachTime)
{
    CFolderRootRegistry& registry = Registry();
    CDirRefTable first;
    EXPECT_EQ(registry.GetTopRoot()->ListFolder(first, false), 1);
    ASSERT_EQ(first.GetCount(), 4);
    EXPECT_EQ(first.GetAt(0), registry.GetDesktopRoot());
    EXPECT_EQ(first.GetAt(1), registry.GetComputerRoot());
    EXPECT_EQ(first.GetAt(2), registry.GetNetworkRoot());
    EXPECT_EQ(first.GetAt(3), registry.GetUserFolderRoot());
    CDirRefTable second;
    registry.GetTopRoot()->ListFolder(second, false);
    for (int i = 0; i < first.GetCount(); ++i)
        EXPECT_EQ(first.GetAt(i), second.GetAt(i));
    EXPECT_EQ(registry.GetTopRoot()->GetFolderKind(), FolderKind::Root);
}

TEST_F(FolderRootsTest, EntriesOfOnePathShareOneFolderObject)
{
    std::filesystem::create_directories(Path("f/sub"));
    CFolderRootRegistry& registry = Registry();
    const DirEntryRefCountPtr plain = registry.GetDirEntryFromPath(WidePath("f/sub"), {});
    const DirEntryRefCountPtr other = registry.GetDirEntryFromPath(WidePath("f/sub"), registry.GetTopRoot());
    ASSERT_NE(plain, other);
    EXPECT_EQ(plain->GetFolderKind(), FolderKind::FileFolder);
    // The second entry's folder is the first's: it knows the record the
    // first one made without asking the catalogue again.
    LONG firstId = 0;
    LONG secondId = 0;
    EXPECT_TRUE(plain->GetFolderID(&firstId, TRUE));
    const int requests = manager.catalog.folderAdds.load();
    EXPECT_TRUE(other->GetFolderID(&secondId, FALSE));
    EXPECT_EQ(firstId, secondId);
    EXPECT_EQ(manager.catalog.folderAdds.load(), requests);
}

} // namespace
