#include "catalogue/assets/Asset.h"
#include "catalogue/entries/DirRefTable.h"
#include "catalogue/folders/tests/FolderRootsFixture.h"
#include "core/path/PathStrings.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>
#include <vector>

namespace {

using folderstest::FolderRootsTest;

TEST_F(FolderRootsTest, LookUpsOfOnePathShareOneAssetAndOneEntryPerParent)
{
    MakeFile("a/b/x.jpg");
    CFolderRootRegistry& registry = Registry();
    const DirEntryRefCountPtr first = registry.GetDirEntryFromPath(WidePath("a/b/x.jpg"), {});
    const DirEntryRefCountPtr again = registry.GetDirEntryFromPath(WidePath("a/b/x.jpg"), {});
    ASSERT_TRUE(first);
    EXPECT_EQ(first, again);
    EXPECT_TRUE(first->GetAsset()->IsSameAsset(again->GetAsset()));

    // Another parent gets another entry on the same asset.
    const DirEntryRefCountPtr otherParent = registry.GetTopRoot();
    const DirEntryRefCountPtr other = registry.GetDirEntryFromPath(WidePath("a/b/x.jpg"), otherParent);
    ASSERT_TRUE(other);
    EXPECT_NE(first, other);
    EXPECT_TRUE(first->GetAsset()->IsSameAsset(other->GetAsset()));
    EXPECT_EQ(registry.GetDirEntryFromPath(WidePath("a/b/x.jpg"), otherParent), other);
}

TEST_F(FolderRootsTest, DeepPathHangsBelowItsFoldersAndTheMountRootBelowComputer)
{
    MakeFile("a/b/x.jpg");
    CFolderRootRegistry& registry = Registry();
    const DirEntryRefCountPtr file = registry.GetDirEntryFromPath(WidePath("a/b/x.jpg"), {});
    ASSERT_TRUE(file);
    EXPECT_EQ(PathOf(file), WidePath("a/b/x.jpg"));
    const DirEntryRefCountPtr folder = file->GetParent();
    ASSERT_TRUE(folder);
    EXPECT_EQ(PathOf(folder), WidePath("a/b"));
    EXPECT_EQ(folder, registry.GetDirEntryFromPath(WidePath("a/b"), {}));
    EXPECT_EQ(PathOf(folder->GetParent()), WidePath("a"));

    CString mountPoint = WidePath("a");
    ASSERT_TRUE(StripToRoot(mountPoint));
    SetTrailingBackslash(mountPoint, false);
    DirEntryRefCountPtr root = folder;
    while (root->GetParent() && root->GetParent() != registry.GetComputerRoot())
        root = root->GetParent();
    EXPECT_EQ(PathOf(root), mountPoint);
    EXPECT_EQ(root->GetParent(), registry.GetComputerRoot());
    EXPECT_EQ(registry.GetComputerRoot()->GetParent(), registry.GetTopRoot());
}

TEST_F(FolderRootsTest, RefusesWhatNamesNothing)
{
    CFolderRootRegistry& registry = Registry();
    EXPECT_FALSE(registry.GetDirEntryFromPath(u"", {}));
    EXPECT_FALSE(registry.GetDirEntryFromPath(u"relative/x.jpg", {}));
    EXPECT_FALSE(registry.GetDirEntryFromPath(CString(u'/', 4096), {}));
    EXPECT_TRUE(registry.GetDirEntryFromPath(u"/" + CString(u'a', 254), {}));
}

TEST_F(FolderRootsTest, NamesDifferingInCaseAreDifferentItemsOnCaseSensitiveFileSystems)
{
    MakeFile("c/A.jpg");
    MakeFile("c/a.jpg");
    CFolderRootRegistry& registry = Registry();
    const DirEntryRefCountPtr upper = registry.GetDirEntryFromPath(WidePath("c/A.jpg"), {});
    const DirEntryRefCountPtr lower = registry.GetDirEntryFromPath(WidePath("c/a.jpg"), {});
    EXPECT_FALSE(upper->GetAsset()->IsSameAsset(lower->GetAsset()));
}

TEST_F(FolderRootsTest, LastOutsideReleaseDropsTheEntryFromTheCache)
{
    MakeFile("d/x.jpg");
    CFolderRootRegistry& registry = Registry();
    DirEntryRefCountPtr entry = registry.GetDirEntryFromPath(WidePath("d/x.jpg"), {});
    const LONG id = entry->GetUniqueID();
    EXPECT_TRUE(registry.IsPathKnown(WidePath("d/x.jpg")));
    entry.Release();
    EXPECT_FALSE(registry.IsPathKnown(WidePath("d/x.jpg")));
    // The folder went with its last child.
    EXPECT_FALSE(registry.IsPathKnown(WidePath("d")));
    EXPECT_NE(registry.GetDirEntryFromPath(WidePath("d/x.jpg"), {})->GetUniqueID(), id);
}

TEST_F(FolderRootsTest, EightThreadsResolvingAndReleasingShareAssetsAndLeaveNothingBehind)
{
    const std::vector<std::string> files = {"s/1.jpg", "s/2.jpg", "s/t/3.jpg", "s/t/4.jpg", "s/t/u/5.jpg"};
    for (const std::string& file : files)
        MakeFile(file);
    CFolderRootRegistry& registry = Registry();
    const DirEntryRefCountPtr held = registry.GetDirEntryFromPath(WidePath(files[0]), {});
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(static_cast<unsigned>(t));
            for (int i = 0; i < 400; ++i) {
                const std::string& file = files[random() % files.size()];
                const DirEntryRefCountPtr entry = registry.GetDirEntryFromPath(WidePath(file), {});
                if (!entry || PathOf(entry) != WidePath(file))
                    ++mismatches;
                if (file == files[0] && !entry->GetAsset()->IsSameAsset(held->GetAsset()))
                    ++mismatches;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_TRUE(registry.IsPathKnown(WidePath(files[0])));
    for (std::size_t i = 1; i < files.size(); ++i)
        EXPECT_FALSE(registry.IsPathKnown(WidePath(files[i]))) << files[i];
    EXPECT_FALSE(registry.IsPathKnown(WidePath("s/t")));
}

TEST_F(FolderRootsTest, ListingWhileOtherThreadsResolveAndReleaseGivesEveryThreadTheSameItems)
{
    for (int i = 0; i < 20; ++i)
        MakeFile("m/f" + std::to_string(i) + ".jpg");
    std::filesystem::create_directories(Path("m/sub"));
    Registry();
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 60; ++i) {
                if (t % 2 == 0) {
                    CDirRefTable listed;
                    if (manager.BrowsePath(WidePath("m"), listed, true) != 1 || listed.GetCount() != 21)
                        ++wrong;
                } else {
                    const std::string file = "m/f" + std::to_string((i * 7 + t) % 20) + ".jpg";
                    const DirEntryRefCountPtr entry = manager.GetDirEntryFromPath(WidePath(file), {});
                    if (!entry || PathOf(entry->GetParent()) != WidePath("m"))
                        ++wrong;
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_FALSE(manager.GetFolderRootRegistry()->IsPathKnown(WidePath("m/f3.jpg")));
}

} // namespace
