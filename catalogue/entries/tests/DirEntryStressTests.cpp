// Many threads copying and releasing handles to shared entries at once, some
// of them cached by the folder-root registry. Built and run under the thread
// sanitizer too.

#include "catalogue/data/tests/FakeCatalogue.h"
#include "catalogue/entries/DirRefTable.h"
#include "catalogue/entries/tests/FakeDirEntry.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using cataloguetest::FakeDataManager;
using cataloguetest::g_liveEntries;
using cataloguetest::MakeEntry;

constexpr int kThreads = 8;
constexpr int kEntries = 16;
constexpr int kRounds = 2000;

TEST(DirEntryStressTest, ThreadsSharingCachedEntriesDeleteEachOneOnceWhenAllLetGo)
{
    const int liveBefore = g_liveEntries.load();
    FakeDataManager manager;
    CDirRefTable shared;
    std::vector<CString> paths;
    std::vector<LONG> ids;
    for (int i = 0; i < kEntries; ++i) {
        CString path;
        path.Format(u"/photos/day%d/p%d.jpg", i % 3, i);
        DirEntryRefCountPtr entry = MakeEntry(path, {}, &manager);
        manager.Cache(entry);
        shared.Append(entry);
        paths.push_back(path);
        ids.push_back(entry->GetUniqueID());
    }

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Each thread starts from its own copy of the table.
        threads.emplace_back([&, own = CDirRefTable(shared), t] {
            for (int round = 0; round < kRounds; ++round) {
                const int i = (round * 7 + t) % kEntries;
                DirEntryRefCountPtr copy = own.GetAt(i);
                DirEntryRefCountPtr again = copy;
                // Registry look-ups race with the releases that drop the cache.
                DirEntryRefCountPtr cached = manager.LookUpCached(paths[i], ids[i]);
                CDirRefTable local;
                local.Append(again);
                local.Append(cached);
                copy.Release();
            }
        });
    }
    shared.RemoveAll();
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(manager.CachedCount(), 0) << "every cached entry went with its last outside holder";
    EXPECT_EQ(g_liveEntries.load(), liveBefore);
}

TEST(DirEntryStressTest, EntriesLeaveTheCacheWhileOtherThreadsHoldAssetLocksAndRenameThem)
{
    constexpr int kCached = 512;
    const int liveBefore = g_liveEntries.load();
    FakeDataManager manager;
    CDirRefTable shared;
    std::vector<LONG> ids;
    for (int i = 0; i < kCached; ++i) {
        CString path;
        path.Format(u"/photos/p%d.jpg", i);
        DirEntryRefCountPtr entry = MakeEntry(path, {}, &manager);
        manager.Cache(entry);
        ids.push_back(entry->GetUniqueID());
        shared.Append(entry);
    }
    const auto lookUp = [&](int i) {
        CString path;
        path.Format(u"/photos/p%d.jpg", i);
        return manager.LookUpCached(path, ids[i]);
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = t; i < kCached; ++i) {
                DirEntryRefCountPtr entry = lookUp(i);
                if (!entry)
                    continue;
                if (t % 2 == 0) {
                    // Letting a handle go, perhaps the last but one, under an asset's lock.
                    CDBAssetRec* row = entry->LockAsset();
                    DirEntryRefCountPtr other = lookUp((i + 1) % kCached);
                    other.Release();
                    if (row != nullptr)
                        entry->UnlockAsset();
                } else {
                    entry->SetPath(entry->GetAsset()->GetRelativePath());
                    CString name;
                    entry->GetDisplayName(&name);
                }
            }
        });
    }
    // The last outside holders go while the threads work.
    shared.RemoveAll();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(manager.CachedCount(), 0);
    EXPECT_EQ(g_liveEntries.load(), liveBefore);
}

TEST(DirEntryStressTest, HandlesCopiedAndReleasedOnManyThreadsDeleteTheEntryOnce)
{
    const int liveBefore = g_liveEntries.load();
    FakeDataManager manager;
    DirEntryRefCountPtr shared = MakeEntry(u"/p/one.jpg", {}, &manager);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([own = shared] {
            for (int i = 0; i < 10000; ++i) {
                DirEntryRefCountPtr copy = own;
                copy.Release();
            }
        });
    }
    shared.Release();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(g_liveEntries.load(), liveBefore);
}

} // namespace
