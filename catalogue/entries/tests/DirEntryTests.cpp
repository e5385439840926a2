#include "catalogue/data/tests/FakeCatalogue.h"
#include "catalogue/entries/DirRefTable.h"
#include "catalogue/entries/tests/FakeDirEntry.h"
#include "catalogue/folders/DirEntrySort.h"
#include "catalogue/folders/tests/FakeVirtualFolder.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

namespace {

using cataloguetest::FakeDataManager;
using cataloguetest::FakeDirEntry;
using cataloguetest::FakeVirtualFolder;
using cataloguetest::g_liveEntries;
using cataloguetest::MakeEntry;
using cataloguetest::MakeFakeEntry;
using cataloguetest::MakeRootEntry;

class DirEntryTest : public ::testing::Test {
protected:
    void SetUp() override { m_liveBefore = g_liveEntries.load(); }
    int Live() const { return g_liveEntries.load() - m_liveBefore; }

    int m_liveBefore = 0;
};

std::vector<LONG> AssetIds(const CDirRefTable& table)
{
    std::vector<LONG> ids;
    for (const DirEntryRefCountPtr& entry : table)
        ids.push_back(entry->GetAssetID());
    return ids;
}

CDirRefTable TableOf(std::initializer_list<LONG> ids)
{
    CDirRefTable table;
    for (LONG id : ids)
        table.Append(MakeFakeEntry(id));
    return table;
}

TEST_F(DirEntryTest, TheLastHandleToLetGoDeletesTheEntry)
{
    DirEntryRefCountPtr first = MakeFakeEntry(7);
    ASSERT_EQ(Live(), 1);
    {
        DirEntryRefCountPtr copy = first;
        DirEntryRefCountPtr assigned;
        assigned = copy;
        assigned = assigned; // self-assignment keeps the reference it has
        DirEntryRefCountPtr moved = std::move(copy);
        EXPECT_TRUE(copy.IsNull());
        EXPECT_TRUE(moved == first);
        first.Release();
        EXPECT_FALSE(first);
        EXPECT_EQ(Live(), 1) << "two handles still hold the entry";
        EXPECT_EQ(moved->GetAssetID(), 7);
    }
    EXPECT_EQ(Live(), 0);
}

TEST_F(DirEntryTest, AttachingOverAHandleReleasesItsOldEntry)
{
    DirEntryRefCountPtr handle = MakeFakeEntry(1);
    handle = MakeFakeEntry(2);
    EXPECT_EQ(Live(), 1);
    EXPECT_EQ(handle->GetAssetID(), 2);
    handle.Attach(handle.GetPtr()); // the entry it holds already survives
    EXPECT_EQ(Live(), 1);
    handle.Attach(nullptr);
    EXPECT_TRUE(handle.IsNull());
    EXPECT_TRUE(handle == static_cast<CDirEntry*>(nullptr));
    EXPECT_EQ(Live(), 0);
}

TEST_F(DirEntryTest, HandlesWrappedTwiceFromOneEntryShareItsCount)
{
    FakeDirEntry* raw = nullptr;
    DirEntryRefCountPtr first = MakeFakeEntry(3, nullptr, &raw);
    DirEntryRefCountPtr second(raw);
    EXPECT_TRUE(first == second);
    EXPECT_TRUE(second == raw);
    first.Release();
    EXPECT_EQ(Live(), 1) << "the second wrapper still counts";
    second.Release();
    EXPECT_EQ(Live(), 0);
}

TEST_F(DirEntryTest, AnEntryThatOnlyTheRegistryStillCachesGoesWithItsLastOutsideHolder)
{
    FakeDataManager manager;
    DirEntryRefCountPtr root = MakeRootEntry(u"/media/card", &manager);
    DirEntryRefCountPtr cached = MakeEntry(u"/media/card/DCIM/a.jpg", {}, &manager);
    manager.Cache(cached);
    ASSERT_EQ(Live(), 2);

    DirEntryRefCountPtr held = MakeEntry(u"/media/card/DCIM/b.jpg", {}, &manager);
    DirEntryRefCountPtr second = held;
    second.Release();
    EXPECT_EQ(Live(), 3) << "two outside holders, not cached: one is left";

    cached.Release();
    EXPECT_EQ(Live(), 2) << "the registry's copy went with the outside handle";
    EXPECT_EQ(manager.CachedCount(), 0);
    held.Release();
    root.Release();
    EXPECT_EQ(Live(), 0);
}

TEST_F(DirEntryTest, TheRegistryDropsOnlyTheEntryItWasAskedFor)
{
    FakeDataManager manager;
    DirEntryRefCountPtr kept = MakeEntry(u"/photos/Trip/a.jpg", {}, &manager);
    manager.Cache(kept);
    DirEntryRefCountPtr other = MakeEntry(u"/photos/trip/b.jpg", {}, &manager);
    DirEntryRefCountPtr extra = other;
    manager.Cache(other);
    extra.Release(); // two left: outside and registry

    EXPECT_EQ(manager.CachedCount(), 2);
    other.Release(); // folder matched without case, entry by its unique id
    EXPECT_EQ(manager.CachedCount(), 1);
    EXPECT_TRUE(manager.LookUpCached(u"/PHOTOS/TRIP/a.jpg", kept->GetUniqueID()));
    EXPECT_EQ(Live(), 1);
}

TEST_F(DirEntryTest, ATableCopyKeepsTheEntriesAliveWithoutTheOriginal)
{
    auto original = std::make_unique<CDirRefTable>(TableOf({5, 3, 9}));
    original->Append(DirEntryRefCountPtr()); // an empty handle is not stored

    const CDirRefTable copy(*original);
    original.reset();
    ASSERT_EQ(copy.GetCount(), 3);
    EXPECT_EQ(Live(), 3);
    EXPECT_EQ(AssetIds(copy), (std::vector<LONG>{5, 3, 9}));
    EXPECT_FALSE(copy.GetAt(3)) << "outside the table";
}

TEST_F(DirEntryTest, GrowingATableKeepsItsOrderAndReferences)
{
    CDirRefTable table;
    std::vector<LONG> expected;
    for (LONG id = 1; id <= 33; ++id) {
        table.Append(MakeFakeEntry(id));
        expected.push_back(id);
    }
    EXPECT_EQ(AssetIds(table), expected);
    EXPECT_EQ(Live(), 33);
    EXPECT_GE(CDirRefTable(10).GetCapacity(), 42);
}

TEST_F(DirEntryTest, RemovingAndMovingFollowTheIndexRules)
{
    struct Case {
        const char* what;
        void (*change)(CDirRefTable&);
        std::vector<LONG> expected;
    };
    const Case cases[] = {
        {"remove before the start", [](CDirRefTable& t) { t.RemoveAt(-1); }, {1, 2, 3, 4}},
        {"remove at the count", [](CDirRefTable& t) { t.RemoveAt(4); }, {1, 2, 3, 4}},
        {"remove the first", [](CDirRefTable& t) { t.RemoveAt(0); }, {2, 3, 4}},
        {"move to itself", [](CDirRefTable& t) { t.Move(2, 2); }, {1, 2, 3, 4}},
        {"move out of range", [](CDirRefTable& t) { t.Move(0, 4); }, {1, 2, 3, 4}},
        {"move forward", [](CDirRefTable& t) { t.Move(0, 2); }, {2, 3, 1, 4}},
        {"move back", [](CDirRefTable& t) { t.Move(3, 0); }, {4, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        CDirRefTable table = TableOf({1, 2, 3, 4});
        c.change(table);
        EXPECT_EQ(AssetIds(table), c.expected) << c.what;
        EXPECT_EQ(Live(), static_cast<int>(c.expected.size())) << c.what;
    }
}

TEST_F(DirEntryTest, SortByNameIgnoresCase)
{
    FakeDataManager manager;
    CDirRefTable table;
    for (const char16_t* path : {u"/p/c.jpg", u"/p/B.jpg", u"/p/a.jpg"})
        table.Append(MakeEntry(path, {}, &manager));
    table.SortByName();
    std::vector<CString> names;
    for (const DirEntryRefCountPtr& entry : table) {
        CString name;
        entry->GetFileName(&name);
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<CString>{u"a.jpg", u"B.jpg", u"c.jpg"}));
}

// Ascending asset ids for sort type 1, descending for sort type 3.
int CompareByAssetId(const DirEntrySortParams& params, CDirEntry& a, CDirEntry& b)
{
    const int order = a.GetAssetID() < b.GetAssetID() ? -1 : a.GetAssetID() > b.GetAssetID() ? 1 : 0;
    return params.sortType == 3 ? -order : order;
}

TEST_F(DirEntryTest, SortsOnTwoThreadsEachKeepTheirOwnParameters)
{
    SetDirEntryComparison(&CompareByAssetId);
    auto sortMany = [](int sortType, std::vector<LONG> expected, bool* allRight) {
        for (int round = 0; round < 200; ++round) {
            CDirRefTable table = TableOf({4, 1, 3, 2, 5});
            table.Sort(nullptr, sortType, 0, 0, 0, 0, 0, 0, 0);
            *allRight = *allRight && AssetIds(table) == expected;
        }
    };
    bool ascendingRight = true;
    bool descendingRight = true;
    std::thread ascending(sortMany, 1, std::vector<LONG>{1, 2, 3, 4, 5}, &ascendingRight);
    std::thread descending(sortMany, 3, std::vector<LONG>{5, 4, 3, 2, 1}, &descendingRight);
    ascending.join();
    descending.join();
    SetDirEntryComparison(nullptr);
    EXPECT_TRUE(ascendingRight);
    EXPECT_TRUE(descendingRight);
}

DirEntrySortParams g_seenParams;

int RecordParams(const DirEntrySortParams& params, CDirEntry&, CDirEntry&)
{
    g_seenParams = params;
    return 0;
}

TEST_F(DirEntryTest, SortPassesItsParametersInTheirPlaces)
{
    FakeDataManager manager;
    manager.sortOption = 6;
    manager.handler.SetSortValueKind(9, 3);
    SetDirEntryComparison(&RecordParams);
    CDirRefTable table = TableOf({1, 2});
    table.Sort(&manager, 9, 12, 16, 17, 0, 0, 0, 20);
    SetDirEntryComparison(nullptr);

    EXPECT_EQ(g_seenParams.sortType, 8) << "sort type 9 is 8 with value kind 2";
    EXPECT_EQ(g_seenParams.valueKind, 2);
    EXPECT_EQ(g_seenParams.param2, 12);
    EXPECT_EQ(g_seenParams.loadOrder, 0);
    EXPECT_EQ(g_seenParams.param6, 16);
    EXPECT_EQ(g_seenParams.param7, 17);
    EXPECT_EQ(g_seenParams.sortOption, 6);
    EXPECT_EQ(g_seenParams.param10, 20);
    EXPECT_EQ(manager.catalog.requests, 0) << "no catalogue order was asked for";
}

TEST_F(DirEntryTest, LoadingSortOrdersAsksOnceAndLeavesEveryAssetUnlocked)
{
    FakeDataManager manager;
    manager.catalog.Store(1, u"a.jpg", {501, 3});
    manager.catalog.Store(1, u"b.jpg", {502, 1});
    CDirRefTable table;
    for (LONG id : {501, 777, 502}) // 777 is not in the catalogue
        table.Append(MakeFakeEntry(id, &manager));

    table.Sort(&manager, 2, 0, 0, 0, 0, 0, 0, 0); // the catalogue's own order
    EXPECT_EQ(manager.catalog.requests, 1);
    EXPECT_EQ(manager.catalog.lastMask, 0x10u);
    EXPECT_EQ(manager.catalog.lastRecordCount, 3);

    std::vector<LONG> orders;
    std::thread other([&] {
        // Another thread can take every asset's lock: none was left held.
        for (const DirEntryRefCountPtr& entry : table) {
            CDBAssetRec* row = entry->LockAsset();
            orders.push_back(row->IsValid(AssetField::SortOrder) ? row->sortOrder : -1);
            entry->UnlockAsset();
        }
    });
    other.join();
    EXPECT_EQ(orders, (std::vector<LONG>{3, -1, 1}));
}

TEST_F(DirEntryTest, EntriesGetConsecutiveIdsAndInheritTheirParentsTag)
{
    FakeDataManager manager;
    RefCountPtr<CAsset> rootAsset(new CAsset(u"/media/card", {}, &manager, false));
    DirEntryRefCountPtr root(new FakeDirEntry(rootAsset, {}, &manager, 7, 5));
    DirEntryRefCountPtr child(new FakeDirEntry(RefCountPtr<CAsset>(new CAsset(u"a.jpg", root, root, &manager,
                                                                              false, false)),
                                               root, &manager));
    DirEntryRefCountPtr orphan(new FakeDirEntry(RefCountPtr<CAsset>(new CAsset(u"/tmp/b.jpg", {}, {}, &manager,
                                                                               false, false)),
                                                DirEntryRefCountPtr(), &manager));
    EXPECT_EQ(child->GetUniqueID(), root->GetUniqueID() + 1);
    EXPECT_EQ(orphan->GetUniqueID(), child->GetUniqueID() + 1);
    EXPECT_EQ(root->GetTag(), 7);
    EXPECT_EQ(child->GetTag(), 7);
    EXPECT_EQ(orphan->GetTag(), 0);
    EXPECT_TRUE(child->IsSameEntry(child));
    EXPECT_FALSE(child->IsSameEntry(root));
}

TEST_F(DirEntryTest, TheFolderObjectIsMadeForFoldersOnlyAndRetriedAfterAFailure)
{
    FakeDataManager manager;
    bool fail = true;
    manager.makeFolder = [&](const FolderObjectRequest&) {
        return fail ? RefCountPtr<CVirtualFolder>() : RefCountPtr<CVirtualFolder>(new FakeVirtualFolder);
    };
    DirEntryRefCountPtr file = MakeEntry(u"/p/a.jpg", {}, &manager, false);
    DirEntryRefCountPtr folder = MakeEntry(u"/p/sub", {}, &manager, true, 0);

    EXPECT_FALSE(file->EnsureFolder());
    EXPECT_EQ(manager.folderRequests, 0) << "a file never asks for a folder object";

    EXPECT_FALSE(folder->EnsureFolder());
    fail = false;
    EXPECT_TRUE(folder->EnsureFolder());
    EXPECT_TRUE(folder->EnsureFolder());
    EXPECT_EQ(manager.folderRequests, 2) << "one failure, one creation, then kept";
    EXPECT_EQ(folder->GetFolderKind(), FolderKind::FileFolder);
    EXPECT_EQ(manager.lastRootPath, u"");
    EXPECT_EQ(manager.lastRelativePath, u"/p/sub");
}

TEST_F(DirEntryTest, FoldersInAPrivateArchiveAreMadeWithTheRegistrysEntryOfTheirParent)
{
    FakeDataManager manager;
    manager.makeFolder = [](const FolderObjectRequest& request) {
        return RefCountPtr<CVirtualFolder>(new FakeVirtualFolder(
            request.relativePath == u"/vault.zip" ? FolderKind::PrivateArchive : FolderKind::FileFolder));
    };
    DirEntryRefCountPtr archive = MakeEntry(u"/vault.zip", {}, &manager, true);
    DirEntryRefCountPtr registered = MakeEntry(u"/vault.zip", {}, &manager, true);
    manager.SetEntryForPath(u"/vault.zip", registered);
    DirEntryRefCountPtr inside = MakeEntry(u"/vault.zip/inner", archive, &manager, true);

    ASSERT_TRUE(inside->EnsureFolder());
    EXPECT_EQ(manager.lastContext, registered.GetPtr());
}

} // namespace
