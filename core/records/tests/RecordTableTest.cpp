#include "core/records/RecordTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

ByteBuffer Key(std::string_view text)
{
    return ByteBuffer(text.data(), static_cast<DWORD>(text.size()));
}

std::string Text(const ByteBuffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetLength());
}

FieldRecord Row(std::initializer_list<std::string_view> fields)
{
    FieldRecord row(static_cast<DWORD>(fields.size()));
    DWORD i = 0;
    for (std::string_view field : fields)
        row.SetField(i++, Key(field));
    return row;
}

std::vector<std::string> Column(const std::vector<FieldRecord>& rows, DWORD column)
{
    std::vector<std::string> values;
    for (const FieldRecord& row : rows)
        values.push_back(Text(row.GetField(column)));
    return values;
}

TEST(RecordTable, KeyHashWeighsEachByteByItsPosition)
{
    struct Case {
        std::vector<BYTE> bytes;
        DWORD hash;
    };
    const Case cases[] = {
        {{}, 0},
        {{1, 0, 0, 0}, 1},
        {{1, 2, 3, 4}, 1 + 4 + 9 + 16},
        {{0, 0, 0, 0xFF}, 4 * 0xFF},
    };
    for (const Case& c : cases) {
        const ByteBuffer key(c.bytes.data(), static_cast<DWORD>(c.bytes.size()));
        EXPECT_EQ(RecordTable::KeyHash(key), c.hash) << c.bytes.size() << " bytes";
    }
}

// One bucket puts every key into the same chain, so the look-ups below must
// tell keys apart by comparing them and not by where they hash.
class RecordTableBuckets : public ::testing::TestWithParam<DWORD> {};

TEST_P(RecordTableBuckets, FindAllReturnsEqualKeysInInsertionOrder)
{
    RecordTable table(2, GetParam());
    ASSERT_TRUE(table.Insert(Row({"1", "x"})));
    ASSERT_TRUE(table.Insert(Row({"2", "y"})));
    ASSERT_TRUE(table.Insert(Row({"3", "x"})));

    std::vector<FieldRecord> found;
    EXPECT_EQ(table.FindAll(1, Key("x"), found), 2u);
    EXPECT_EQ(Column(found, 0), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(Text(table.Find(0, Key("2")).GetField(1)), "y");
    EXPECT_EQ(table.Find(0, Key("4")).GetCount(), 0u);
}

TEST_P(RecordTableBuckets, UpdateFieldMovesTheRowToItsNewKey)
{
    RecordTable table(2, GetParam());
    table.Insert(Row({"1", "old"}));
    table.Insert(Row({"2", "other"}));

    const FieldRecord changed = table.UpdateField(0, Key("1"), 1, Key("new"));
    EXPECT_EQ(Text(changed.GetField(1)), "new");
    EXPECT_EQ(table.Find(1, Key("old")).GetCount(), 0u);
    EXPECT_EQ(Text(table.Find(1, Key("new")).GetField(0)), "1");
    EXPECT_EQ(Text(table.Find(0, Key("1")).GetField(1)), "new") << "the other column still finds it";
    EXPECT_EQ(table.GetRowCount(), 2u);
}

TEST_P(RecordTableBuckets, TakeRemovesTheRowFromEveryIndex)
{
    RecordTable table(2, GetParam());
    table.Insert(Row({"1", "a"}));
    table.Insert(Row({"2", "b"}));

    EXPECT_EQ(table.Take(0, Key("9")).GetCount(), 0u);
    EXPECT_EQ(table.GetRowCount(), 2u) << "taking a missing key changes nothing";

    EXPECT_EQ(Text(table.Take(1, Key("a")).GetField(0)), "1");
    EXPECT_EQ(table.Find(0, Key("1")).GetCount(), 0u);
    EXPECT_EQ(table.GetRowCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BucketCounts, RecordTableBuckets, ::testing::Values(1u, 7u, RecordTable::kDefaultBuckets));

TEST(RecordTable, InsertIfAbsentAndFindOrInsertStoreOnlyNewKeys)
{
    RecordTable table(2, 7);
    bool found = false;
    EXPECT_TRUE(table.InsertIfAbsent(0, Key("1"), Row({"1", "a"}), found));
    EXPECT_FALSE(found);
    EXPECT_TRUE(table.InsertIfAbsent(0, Key("1"), Row({"1", "b"}), found));
    EXPECT_TRUE(found);
    EXPECT_EQ(table.GetRowCount(), 1u);

    FieldRecord existing;
    EXPECT_TRUE(table.FindOrInsert(0, Key("1"), existing, Row({"1", "c"}), found));
    EXPECT_TRUE(found);
    EXPECT_EQ(Text(existing.GetField(1)), "a");
    EXPECT_TRUE(table.FindOrInsert(0, Key("2"), existing, Row({"2", "c"}), found));
    EXPECT_FALSE(found);
    EXPECT_EQ(table.GetRowCount(), 2u);
}

TEST(RecordTable, TakeAllRemovesEveryMatch)
{
    RecordTable table(2, 7);
    for (auto row : {Row({"1", "x"}), Row({"2", "y"}), Row({"3", "x"})})
        table.Insert(row);
    std::vector<FieldRecord> taken;
    EXPECT_EQ(table.TakeAll(1, Key("x"), taken), 2u);
    EXPECT_EQ(Column(taken, 0), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(table.GetRowCount(), 1u);
    EXPECT_EQ(table.Find(1, Key("x")).GetCount(), 0u);
}

TEST(RecordTable, UpdateFieldsChangesOnlyFlaggedFields)
{
    RecordTable table(3, 7);
    table.Insert(Row({"1", "a", "b"}));
    const BYTE flags[] = {0, 1, 0};
    const FieldRecord changed = table.UpdateFields(0, Key("1"), Row({"ignored", "A", "ignored"}), flags);
    EXPECT_EQ(Column({changed}, 1), std::vector<std::string>{"A"});
    EXPECT_EQ(Text(changed.GetField(0)), "1");
    EXPECT_EQ(Text(changed.GetField(2)), "b");
    EXPECT_EQ(Text(table.Find(1, Key("A")).GetField(0)), "1");

    struct Refusal {
        const char* what;
        FieldRecord values;
        std::vector<BYTE> flags;
    };
    const Refusal refusals[] = {
        {"no values", FieldRecord(), {1}},
        {"more values than columns", Row({"1", "a", "b", "c"}), {1, 1, 1, 1}},
        {"fewer flags than values", Row({"1", "a"}), {1}},
    };
    for (const Refusal& r : refusals) {
        EXPECT_EQ(table.UpdateFields(0, Key("1"), r.values, r.flags).GetCount(), 0u) << r.what;
        EXPECT_EQ(Text(table.Find(0, Key("1")).GetField(1)), "A") << r.what;
    }
}

TEST(RecordTable, ColumnsOutsideTheTableAndShortRowsAreRefused)
{
    RecordTable table(2, 7);
    EXPECT_FALSE(table.Insert(Row({"only one field"})));
    table.Insert(Row({"1", "a"}));
    bool found = true;
    std::vector<FieldRecord> rows;
    EXPECT_EQ(table.Find(2, Key("1")).GetCount(), 0u);
    EXPECT_EQ(table.FindAll(2, Key("1"), rows), 0u);
    EXPECT_EQ(table.Take(2, Key("1")).GetCount(), 0u);
    EXPECT_EQ(table.TakeAll(5, Key("1"), rows), 0u);
    EXPECT_FALSE(table.InsertIfAbsent(2, Key("1"), Row({"3", "c"}), found));
    EXPECT_EQ(table.UpdateField(0, Key("1"), 2, Key("z")).GetCount(), 0u);
    EXPECT_EQ(table.GetRowCount(), 1u);
}

TEST(RecordTable, EmptyingHandsOverTheRowsInInsertionOrder)
{
    RecordTable table(1, 7);
    for (auto key : {"c", "a", "b"})
        table.Insert(Row({key, "extra field"}));

    std::vector<std::unique_ptr<FieldRecord>> copies;
    EXPECT_EQ(table.CopyAllTo(copies), 3u);
    EXPECT_EQ(copies[0]->GetCount(), 1u) << "copies are cut to the table's columns";

    std::vector<FieldRecord> snapshot;
    table.Snapshot(snapshot);
    EXPECT_EQ(Column(snapshot, 0), (std::vector<std::string>{"c", "a", "b"}));

    std::vector<std::unique_ptr<FieldRecord>> moved;
    EXPECT_EQ(table.MoveAllTo(moved), 3u);
    EXPECT_EQ(Text(moved[2]->GetField(1)), "extra field");
    EXPECT_EQ(table.GetRowCount(), 0u);
    EXPECT_EQ(table.Find(0, Key("a")).GetCount(), 0u);

    table.Insert(Row({"d"}));
    std::vector<FieldRecord> cleared;
    EXPECT_EQ(table.Clear(cleared), 1u);
    EXPECT_EQ(table.Find(0, Key("d")).GetCount(), 0u);
}

// Writers insert, update and take their own keys while readers look up keys
// that never change; a reader must never miss a stable row or see a torn one.
TEST(RecordTable, ConcurrentReadersAlwaysSeeStableRows)
{
    RecordTable table(2, 31);
    for (int i = 0; i < 50; ++i)
        table.Insert(Row({"stable" + std::to_string(i), "value" + std::to_string(i)}));

    std::atomic<bool> done{false};
    std::atomic<int> misses{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < 2; ++w)
        threads.emplace_back([&, w] {
            for (int i = 0; i < 300; ++i) {
                const std::string key = "w" + std::to_string(w) + "-" + std::to_string(i);
                table.Insert(Row({key, "v"}));
                table.UpdateField(0, Key(key), 1, Key("changed"));
                table.Take(0, Key(key));
            }
        });
    for (int r = 0; r < 3; ++r)
        threads.emplace_back([&] {
            while (!done) {
                for (int i = 0; i < 50; ++i) {
                    const FieldRecord row = table.Find(0, Key("stable" + std::to_string(i)));
                    if (Text(row.GetField(1)) != "value" + std::to_string(i))
                        ++misses;
                }
            }
        });
    threads[0].join();
    threads[1].join();
    done = true;
    for (std::size_t i = 2; i < threads.size(); ++i)
        threads[i].join();
    EXPECT_EQ(misses, 0);
    EXPECT_EQ(table.GetRowCount(), 50u);
}

} // namespace
