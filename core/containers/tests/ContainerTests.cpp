#include "catalogue/records/DBAssetRec.h"
#include "core/containers/CollectionClass.h"
#include "core/containers/StringTable.h"
#include "core/containers/Table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Counts live instances, so that tests see exactly which items a table deleted.
struct Item {
    WORD tag;
    int id;
    static inline int live = 0;
    Item(WORD t, int i) : tag(t), id(i) { ++live; }
    ~Item() { --live; }
};

class TableTest : public testing::Test {
protected:
    void SetUp() override { Item::live = 0; }
    void TearDown() override { EXPECT_EQ(Item::live, 0); }
};

TEST_F(TableTest, GrowsByTheStepWhileSmall)
{
    Table<Item> table;
    table.SetOwner(true);
    EXPECT_EQ(table.GetCapacity(), 32);
    std::vector<int> capacities;
    for (int i = 0; i < 97; ++i) {
        table.Append(new Item(0, i));
        capacities.push_back(table.GetCapacity());
    }
    EXPECT_EQ(capacities[31], 32);
    EXPECT_EQ(capacities[32], 96);
    EXPECT_EQ(capacities[95], 96);
    EXPECT_EQ(capacities[96], 160);
    for (int i = 0; i < table.GetCount(); ++i)
        ASSERT_EQ(table.GetAt(i)->id, i);
}

// Every growth adds at least the step and at least half the capacity, so a
// large table is reallocated a few dozen times, not once per 64 items.
TEST(TableGrowth, LargeTablesGrowByHalfTheirSize)
{
    static int items[100000];
    Table<int> table;
    table.SetGrowStep(10);
    int previous = table.GetCapacity();
    int growths = 0;
    for (int& item : items) {
        table.Append(&item);
        const int capacity = table.GetCapacity();
        if (capacity != previous) {
            ++growths;
            ASSERT_GE(capacity - previous, std::max(10, previous / 2)) << "from " << previous;
            previous = capacity;
        }
    }
    EXPECT_EQ(table.GetCount(), 100000);
    EXPECT_LT(growths, 25);
    EXPECT_EQ(table.GetAt(99999), &items[99999]);
}

TEST_F(TableTest, NullItemsAndBadIndexesChangeNothing)
{
    Table<Item> table;
    table.SetOwner(true);
    table.Append(nullptr);
    EXPECT_EQ(table.GetCount(), 0);
    table.Append(new Item(0, 1));
    table.RemoveAt(1);
    table.RemoveAt(-1);
    table.DetachAt(5);
    EXPECT_EQ(table.GetCount(), 1);
    EXPECT_EQ(table.GetAt(1), nullptr);
    EXPECT_EQ(table.GetAt(-1), nullptr);
}

TEST_F(TableTest, RemoveDeletesOnlyWhenOwningAndDetachNever)
{
    Table<Item> table;
    table.SetOwner(true);
    for (int i = 0; i < 4; ++i)
        table.Append(new Item(0, i));

    table.RemoveAt(1);
    EXPECT_EQ(Item::live, 3);
    Item* detached = table.GetAt(0);
    table.DetachAt(0);
    EXPECT_EQ(Item::live, 3);
    delete detached;

    ASSERT_EQ(table.GetCount(), 2);
    EXPECT_EQ(table.GetAt(0)->id, 2);
    EXPECT_EQ(table.GetAt(1)->id, 3);
    EXPECT_EQ(table.GetData()[2], nullptr);
    EXPECT_EQ(table.GetCapacity(), 32);
}

TEST_F(TableTest, RemoveAllRestartsButKeepsOwnership)
{
    Table<Item> table(8);
    table.SetOwner(true);
    table.SetGrowStep(5);
    for (int i = 0; i < 20; ++i)
        table.Append(new Item(0, i));
    table.RemoveAll();
    EXPECT_EQ(Item::live, 0);
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(table.GetCapacity(), 32);
    EXPECT_EQ(table.GetGrowStep(), 64);
    EXPECT_TRUE(table.IsOwner());
}

TEST_F(TableTest, CopyFromSharesItemsWithoutOwningThem)
{
    auto owner = std::make_unique<Table<Item>>();
    owner->SetOwner(true);
    for (int i = 0; i < 40; ++i)
        owner->Append(new Item(0, i));

    Table<Item> copy;
    copy.SetOwner(true);
    copy.Append(new Item(0, -1));
    copy.CopyFrom(*owner);
    EXPECT_EQ(Item::live, 40) << "the copy's own items go first";
    EXPECT_FALSE(copy.IsOwner());
    EXPECT_EQ(copy.GetCount(), 40);
    EXPECT_EQ(copy.GetCapacity(), owner->GetCapacity());
    EXPECT_EQ(copy.GetAt(39), owner->GetAt(39));

    copy.CopyFrom(copy);
    EXPECT_EQ(copy.GetCount(), 40);
    {
        Table<Item> second;
        second.CopyFrom(*owner);
    }
    EXPECT_EQ(Item::live, 40) << "destroying a copy deletes nothing";
    owner.reset();
}

TEST_F(TableTest, InsertSortedKeepsArrivalOrderWithinATag)
{
    Table<Item> table;
    table.SetOwner(true);
    std::vector<int> indexes;
    const WORD tags[] = {5, 3, 5, 1};
    for (int i = 0; i < 4; ++i)
        indexes.push_back(table.InsertSorted(new Item(tags[i], i)));
    EXPECT_EQ(indexes, (std::vector<int>{0, 0, 2, 0}));

    std::vector<int> ids;
    for (Item* item : table)
        ids.push_back(item->id);
    EXPECT_EQ(ids, (std::vector<int>{3, 1, 0, 2}));
}

TEST_F(TableTest, OwningTableDeletesItsItemsWhenDestroyed)
{
    {
        Table<Item> table;
        table.SetOwner(true);
        for (int i = 0; i < 100; ++i)
            table.Append(new Item(0, i));
    }
    EXPECT_EQ(Item::live, 0);
}

using Handle = std::shared_ptr<int>;

TEST(HandleTable, InsertAtAcceptsZeroToCountOnly)
{
    Table<int, Handle> table;
    for (int v : {1, 3})
        table.Append(std::make_shared<int>(v));
    table.InsertAt(1, std::make_shared<int>(2));
    table.InsertAt(3, std::make_shared<int>(4));
    table.InsertAt(5, std::make_shared<int>(9));
    table.InsertAt(-1, std::make_shared<int>(9));
    ASSERT_EQ(table.GetCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(*table.GetAt(i), i + 1);
    EXPECT_EQ(table.GetAt(4), nullptr);
}

TEST(HandleTable, SetAtReplacesOnlyInsideTheTable)
{
    Table<int, Handle> table;
    table.Append(std::make_shared<int>(1));
    table.Append(std::make_shared<int>(2));
    const Handle old = table.GetAt(1);
    table.SetAt(1, std::make_shared<int>(3));
    table.SetAt(2, std::make_shared<int>(4));
    table.SetAt(-1, std::make_shared<int>(5));
    ASSERT_EQ(table.GetCount(), 2);
    EXPECT_EQ(*table.GetAt(1), 3);
    EXPECT_EQ(old.use_count(), 1) << "the replaced handle is released";
}

TEST(HandleTable, CopiesAddReferencesAndReleaseThemOnRemoval)
{
    const Handle entry = std::make_shared<int>(7);
    Table<int, Handle> table;
    table.SetOwner(true);
    for (int i = 0; i < 33; ++i)
        table.InsertAt(0, entry);
    EXPECT_EQ(entry.use_count(), 34);
    {
        Table<int, Handle> copy(table);
        EXPECT_FALSE(copy.IsOwner());
        EXPECT_EQ(copy.GetCapacity(), 96);
        EXPECT_EQ(entry.use_count(), 67);
        Table<int, Handle> assigned;
        assigned = copy;
        EXPECT_EQ(entry.use_count(), 100);
    }
    EXPECT_EQ(entry.use_count(), 34);
    table.RemoveAt(0);
    EXPECT_EQ(entry.use_count(), 33);
    table.RemoveAll();
    EXPECT_EQ(entry.use_count(), 1);
}

TEST(StringTable, OwningTableFreesItsStrings)
{
    StringTable strings(4);
    EXPECT_FALSE(strings.IsOwner());
    strings.SetOwner(true);
    for (int i = 0; i < 10; ++i) {
        auto* s = new WCHAR[3]{u'a', static_cast<WCHAR>(u'0' + i), 0};
        strings.Append(s);
    }
    EXPECT_EQ(std::u16string(strings.GetAt(9)), u"a9");
    strings.RemoveAt(0);
    EXPECT_EQ(std::u16string(strings.GetAt(0)), u"a1");
}

// A catalogue record whose deletion through the base class is counted.
struct Record : CDBAssetRec {
    static inline int live = 0;
    explicit Record(LONGLONG id) : CDBAssetRec(id) { ++live; }
    ~Record() override { --live; }
};

TEST(CollectionClass, RefusesADuplicateKeyAndChangesNothing)
{
    Record::live = 0;
    {
        CollectionClass<CDBAssetRec> records;
        auto* first = new Record(10);
        ASSERT_TRUE(records.Add(10, first));
        auto* again = new Record(10);
        EXPECT_FALSE(records.Add(10, again));
        delete again;
        EXPECT_EQ(records.GetCount(), 1);
        EXPECT_EQ(records.Lookup(10), first);
        EXPECT_EQ(records.Lookup(11), nullptr);
        ASSERT_TRUE(records.Add(-3, new Record(-3)));
        EXPECT_EQ(records.GetRecords().back()->GetRecordId(), -3);
    }
    EXPECT_EQ(Record::live, 0) << "an owning collection deletes its records";
}

TEST(CollectionClass, WithDuplicatesKeepsEveryRecordAndFindsTheLatest)
{
    CDBAssetRec a(1), b(1);
    CollectionClassBase<LONGLONG, CDBAssetRec> records(false, true);
    EXPECT_TRUE(records.Add(1, &a));
    EXPECT_TRUE(records.Add(1, &b));
    EXPECT_EQ(records.GetCount(), 2);
    EXPECT_EQ(records.Lookup(1), &b);
    records.Clear();
    EXPECT_EQ(records.GetCount(), 0);
    EXPECT_EQ(records.Lookup(1), nullptr);
}

} // namespace
