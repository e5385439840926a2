#include "catalogue/entries/DirRefTable.h"
#include "catalogue/entries/tests/FakeDirEntry.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

namespace {

using cataloguetest::g_liveEntries;
using cataloguetest::MakeFakeEntry;

class DirEntryTest : public ::testing::Test {
protected:
    void SetUp() override { m_liveBefore = g_liveEntries.load(); }
    int Live() const { return g_liveEntries.load() - m_liveBefore; }

    int m_liveBefore = 0;
};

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
        EXPECT_FALSE(copy);
        EXPECT_TRUE(moved == first);
        first.Release();
        EXPECT_FALSE(first);
        EXPECT_EQ(Live(), 1) << "two handles still hold the entry";
        EXPECT_EQ(moved->GetAssetID(), 7);
    }
    EXPECT_EQ(Live(), 0);
}

TEST_F(DirEntryTest, AssigningOverAHandleReleasesItsOldEntry)
{
    DirEntryRefCountPtr handle = MakeFakeEntry(1);
    handle = MakeFakeEntry(2);
    EXPECT_EQ(Live(), 1);
    EXPECT_EQ(handle->GetAssetID(), 2);
    handle = DirEntryRefCountPtr(nullptr);
    EXPECT_FALSE(handle);
    EXPECT_EQ(Live(), 0);
}

TEST_F(DirEntryTest, ATableCopyKeepsTheEntriesAliveWithoutTheOriginal)
{
    auto original = std::make_unique<CDirRefTable>();
    for (LONG id : {5, 3, 9})
        original->Append(MakeFakeEntry(id));
    original->Append(DirEntryRefCountPtr()); // an empty handle is not stored

    const CDirRefTable copy(*original);
    original.reset();
    ASSERT_EQ(copy.GetCount(), 3);
    EXPECT_EQ(Live(), 3);
    std::vector<LONG> ids;
    for (const DirEntryRefCountPtr& entry : copy)
        ids.push_back(entry->GetAssetID());
    EXPECT_EQ(ids, (std::vector<LONG>{5, 3, 9}));
    EXPECT_FALSE(copy.GetAt(3)) << "outside the table";
}

TEST_F(DirEntryTest, EmptyingATableReleasesItsEntries)
{
    CDirRefTable table;
    for (LONG id = 0; id < 100; ++id)
        table.Append(MakeFakeEntry(id));
    ASSERT_EQ(Live(), 100);
    table.RemoveAt(0);
    EXPECT_EQ(Live(), 99);
    table.RemoveAll();
    EXPECT_EQ(Live(), 0);
}

TEST_F(DirEntryTest, HandlesCopiedAndReleasedOnManyThreadsDeleteTheEntryOnce)
{
    DirEntryRefCountPtr shared = MakeFakeEntry(42);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([own = shared] {
            for (int i = 0; i < 10000; ++i) {
                DirEntryRefCountPtr copy = own;
                copy.Release();
            }
        });
    }
    shared.Release();
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(Live(), 0);
}

} // namespace
