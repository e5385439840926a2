#include "catalogue/assets/Asset.h"
#include "catalogue/entries/DirRefTable.h"
#include "catalogue/folders/tests/FolderRootsFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using folderstest::FolderRootsTest;

class EntryCacheTest : public FolderRootsTest {
protected:
    void SetUp() override
    {
        FolderRootsTest::SetUp();
        for (const char* file : {"a/x.jpg", "a/s/y.jpg", "ab/z.jpg", "x/a/w.jpg"})
            MakeFile(file);
    }
    // Holds an entry of every file, which makes the folders above them too.
    void ResolveAll()
    {
        for (const char* file : {"a/x.jpg", "a/s/y.jpg", "ab/z.jpg", "x/a/w.jpg"})
            held.push_back(Registry().GetDirEntryFromPath(WidePath(file), {}));
    }
    DirEntryRefCountPtr Entry(const std::string& relative)
    {
        return Registry().GetDirEntryFromPath(WidePath(relative), {});
    }
    std::set<CString> PathsIn(const CDirRefTable& table)
    {
        std::set<CString> paths;
        for (int i = 0; i < table.GetCount(); ++i)
            paths.insert(PathOf(table.GetAt(i)));
        return paths;
    }

    std::vector<DirEntryRefCountPtr> held;
};

TEST_F(EntryCacheTest, RemovingAFolderForgetsItAndWhatLiesBelowButNotNamesThatOnlyContainIt)
{
    ResolveAll();
    CFolderRootRegistry& registry = Registry();
    const RefCountPtr<CVirtualFolder> folderA = FolderObjectOf(Entry("a"));
    const RefCountPtr<CVirtualFolder> folderAb = FolderObjectOf(Entry("ab"));
    const LONG idOfX = held[0]->GetUniqueID();

    CDirRefTable dropped;
    registry.RemovePath(WidePath("a"), true, dropped);

    EXPECT_EQ(PathsIn(dropped),
              (std::set<CString>{WidePath("a"), WidePath("a/x.jpg"), WidePath("a/s"), WidePath("a/s/y.jpg")}));
    const std::vector<std::pair<std::string, bool>> known = {
        {"a", false},      {"a/x.jpg", false}, {"a/s", false},      {"a/s/y.jpg", false},
        {"ab", true},      {"ab/z.jpg", true}, {"x/a", true},       {"x/a/w.jpg", true},
    };
    for (const auto& [path, isKnown] : known)
        EXPECT_EQ(registry.IsPathKnown(WidePath(path)), isKnown) << path;
    // The next look-up makes a new entry; held ones stay usable.
    EXPECT_NE(Entry("a/x.jpg")->GetUniqueID(), idOfX);
    EXPECT_EQ(PathOf(held[0]), WidePath("a/x.jpg"));
    EXPECT_NE(FolderObjectOf(Entry("a")).Get(), folderA.Get());
    EXPECT_EQ(FolderObjectOf(Entry("ab")).Get(), folderAb.Get());
}

TEST_F(EntryCacheTest, RemovingAFileLeavesItsFolderAndSiblings)
{
    ResolveAll();
    CDirRefTable dropped;
    Registry().RemovePath(WidePath("a/x.jpg"), false, dropped);
    EXPECT_EQ(PathsIn(dropped), std::set<CString>{WidePath("a/x.jpg")});
    EXPECT_FALSE(Registry().IsPathKnown(WidePath("a/x.jpg")));
    EXPECT_TRUE(Registry().IsPathKnown(WidePath("a")));
    EXPECT_TRUE(Registry().IsPathKnown(WidePath("a/s/y.jpg")));
}

TEST_F(EntryCacheTest, RemovingARootForgetsEverythingOnIt)
{
    ResolveAll();
    CFolderRootRegistry& registry = Registry();
    const CString rootPath = held[0]->GetAsset()->GetRootPath();
    CDirRefTable dropped;
    registry.RemovePath(rootPath, true, dropped);
    // Every cached path of the tree and the root entry itself.
    EXPECT_TRUE(PathsIn(dropped).count(WidePath("x/a/w.jpg")));
    EXPECT_TRUE(PathsIn(dropped).count(rootPath));
    EXPECT_FALSE(registry.IsPathKnown(rootPath));
    EXPECT_FALSE(registry.IsPathKnown(WidePath("ab/z.jpg")));
    // Asked again, the root comes back below Computer.
    EXPECT_EQ(Entry("ab/z.jpg")->GetAsset()->GetRootPath(), rootPath);
    EXPECT_TRUE(registry.IsPathKnown(rootPath));
}

TEST_F(EntryCacheTest, RenamingAFolderRekeysItsSubtreeAndReportsTheChangedEntries)
{
    ResolveAll();
    CFolderRootRegistry& registry = Registry();
    const DirEntryRefCountPtr folder = Entry("a");
    const DirEntryRefCountPtr inner = Entry("a/s");
    const RefCountPtr<CVirtualFolder> folderObject = FolderObjectOf(folder);
    const RefCountPtr<CVirtualFolder> innerObject = FolderObjectOf(inner);
    std::filesystem::rename(Path("a"), Path("b"));

    CDirRefTable changed;
    registry.RenamePath(folder, WidePath("a"), u"b", WidePath("b"), nullptr, changed);

    EXPECT_EQ(PathsIn(changed),
              (std::set<CString>{WidePath("b"), WidePath("b/x.jpg"), WidePath("b/s"), WidePath("b/s/y.jpg")}));
    EXPECT_EQ(changed.GetCount(), 4);
    EXPECT_EQ(PathOf(held[1]), WidePath("b/s/y.jpg"));
    // The same entries and folder objects answer for the new paths.
    EXPECT_TRUE(Entry("b/x.jpg")->IsSameEntry(held[0]));
    EXPECT_TRUE(Entry("b/s/y.jpg")->IsSameEntry(held[1]));
    EXPECT_EQ(FolderObjectOf(Entry("b")).Get(), folderObject.Get());
    EXPECT_EQ(FolderObjectOf(Entry("b/s")).Get(), innerObject.Get());
    for (const char* path : {"a", "a/x.jpg", "a/s", "a/s/y.jpg"})
        EXPECT_FALSE(registry.IsPathKnown(WidePath(path))) << path;
    // The sibling whose name begins the same stays where it was.
    EXPECT_EQ(PathOf(held[2]), WidePath("ab/z.jpg"));
    EXPECT_TRUE(Entry("ab/z.jpg")->IsSameEntry(held[2]));
    EXPECT_EQ(PathOf(held[3]), WidePath("x/a/w.jpg"));
}

TEST_F(EntryCacheTest, RenamingAFileMovesOnlyItsOwnEntry)
{
    ResolveAll();
    CFolderRootRegistry& registry = Registry();
    std::filesystem::rename(Path("a/x.jpg"), Path("a/xy.jpg"));
    CDirRefTable changed;
    registry.RenamePath(held[0], WidePath("a/x.jpg"), u"xy.jpg", WidePath("a/xy.jpg"), nullptr, changed);
    EXPECT_EQ(PathsIn(changed), std::set<CString>{WidePath("a/xy.jpg")});
    EXPECT_EQ(held[0]->GetAsset()->GetFileName(), CString(u"xy.jpg"));
    EXPECT_TRUE(Entry("a/xy.jpg")->IsSameEntry(held[0]));
    EXPECT_FALSE(registry.IsPathKnown(WidePath("a/x.jpg")));
}

TEST_F(EntryCacheTest, RenamingToAnEmptyPathForgetsTheOldOne)
{
    ResolveAll();
    CDirRefTable changed;
    Registry().RenamePath(Entry("a"), WidePath("a"), u"", CString(), nullptr, changed);
    EXPECT_EQ(changed.GetCount(), 0);
    EXPECT_FALSE(Registry().IsPathKnown(WidePath("a")));
    EXPECT_FALSE(Registry().IsPathKnown(WidePath("a/s/y.jpg")));
    EXPECT_TRUE(Registry().IsPathKnown(WidePath("ab")));
}

TEST_F(EntryCacheTest, KnownPathsAreNormalisedAndAnExistingRootIsKnownWithNothingBelow)
{
    const DirEntryRefCountPtr entry = Entry("a/x.jpg");
    CFolderRootRegistry& registry = Registry();
    EXPECT_TRUE(registry.IsPathKnown(WidePath("a/s/../x.jpg")));
    EXPECT_TRUE(registry.IsPathKnown(WidePath("a/")));
    EXPECT_FALSE(registry.IsPathKnown(WidePath("a/s")));
    EXPECT_TRUE(registry.IsPathKnown(entry->GetAsset()->GetRootPath()));
    EXPECT_FALSE(registry.IsPathKnown(u"relative/a"));
}

TEST_F(EntryCacheTest, RenamingBackAndForthWhileThreadsResolveAndReleaseLeavesNothingBehind)
{
    const std::vector<std::string> files = {"1.jpg", "s/2.jpg", "s/t/3.jpg"};
    for (const std::string& file : files) {
        MakeFile("a/" + file);
        MakeFile("b/" + file);
    }
    CFolderRootRegistry& registry = Registry();
    DirEntryRefCountPtr folder = Entry("a");
    std::atomic<bool> done{false};
    std::atomic<int> strays{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(static_cast<unsigned>(t));
            while (!done) {
                const std::string path = std::string(random() % 2 ? "a/" : "b/") + files[random() % files.size()];
                const DirEntryRefCountPtr entry = Entry(path);
                const CString now = entry ? PathOf(entry) : CString();
                if (now.Left(WidePath("a/").GetLength()) != WidePath("a/") &&
                    now.Left(WidePath("b/").GetLength()) != WidePath("b/"))
                    ++strays;
            }
        });
    }
    for (int i = 0; i < 200; ++i) {
        const bool inA = PathOf(folder) == WidePath("a");
        CDirRefTable changed;
        registry.RenamePath(folder, PathOf(folder), inA ? u"b" : u"a", WidePath(inA ? "b" : "a"), nullptr, changed);
    }
    done = true;
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(strays.load(), 0);
    folder.Release();
    for (const char* top : {"a/", "b/"}) {
        for (const std::string& file : files)
            EXPECT_FALSE(registry.IsPathKnown(WidePath(top + file))) << top << file;
    }
    EXPECT_FALSE(registry.IsPathKnown(WidePath("a")));
    EXPECT_FALSE(registry.IsPathKnown(WidePath("b")));
}

} // namespace
