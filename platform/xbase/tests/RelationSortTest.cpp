#include "platform/xbase/KeyEncoder.h"
#include "platform/xbase/RelationSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using namespace xb;

TEST(RelationSortTest, KeysCompareAsBlankPaddedBytes) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"AB", "AB  ", 0}, {"AB", "ABC", -1}, {"ABC", "AB", 1}, {"AB\x01", "AB", -1},
        {"AB", "AB\x01", 1}, {"", "  ", 0},   {"\xc3\xa9", "z", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RelationSort::CompareKeys(c.a, c.b), c.expected) << '"' << c.a << "\" vs \"" << c.b << '"';
}

// Sorted by key, and rows with equal keys in the order they were added, whether
// the rows stayed in memory or went through merged runs on disk.
void ExpectSortedAndStable(const RelationSort& sort, const std::vector<std::string>& keys) {
    ASSERT_EQ(sort.size(), keys.size());
    std::uint32_t previous[2] = {0, 0};
    for (std::size_t i = 0; i < sort.size(); ++i) {
        std::uint32_t row[2];
        sort.row(i, row);
        ASSERT_EQ(row[1], row[0] ^ 0x5A5A5A5Au) << "the row's record numbers travel together";
        if (i > 0) {
            const int c = RelationSort::CompareKeys(keys[previous[0]], keys[row[0]]);
            ASSERT_LE(c, 0) << "at " << i;
            if (c == 0) {
                ASSERT_LT(previous[0], row[0]) << "equal keys keep their order, at " << i;
            }
        }
        std::copy_n(row, 2, previous);
    }
}

TEST(RelationSortTest, AMillionRowsSpillToRunsAndMergeInOrder) {
    std::mt19937 rng(42);
    std::vector<std::string> keys;
    keys.reserve(1'000'000);
    RelationSort sort(2, 60'000);
    for (std::uint32_t i = 0; i < 1'000'000; ++i) {
        keys.push_back(EncodeNumberKey(static_cast<double>(rng() % 50'000) - 25'000));
        const std::uint32_t row[2] = {i, i ^ 0x5A5A5A5Au};
        sort.add(keys.back(), row);
    }
    sort.finish();
    EXPECT_TRUE(sort.external());
    ExpectSortedAndStable(sort, keys);
}

TEST(RelationSortTest, TextKeysOfMixedLengthsSortTheSameInMemoryAndOnDisk) {
    std::mt19937 rng(7);
    std::vector<std::string> keys;
    for (std::uint32_t i = 0; i < 5000; ++i) {
        std::string key(rng() % 4, 'a');
        for (char& c : key)
            c = "ab "[rng() % 3];
        keys.push_back(key);
    }
    for (const std::size_t memoryRows : {std::size_t(100'000), std::size_t(333)}) {
        RelationSort sort(2, memoryRows);
        for (std::uint32_t i = 0; i < keys.size(); ++i) {
            const std::uint32_t row[2] = {i, i ^ 0x5A5A5A5Au};
            sort.add(keys[i], row);
        }
        sort.finish();
        EXPECT_EQ(sort.external(), memoryRows < keys.size());
        ExpectSortedAndStable(sort, keys);
    }
}

// Drained rows carry their keys: the same (key, row) sequence whether the rows
// stayed in memory or went through hundreds of runs, more than are kept apart
// at once, so earlier runs are merged together along the way.
TEST(RelationSortTest, DrainHandsOverKeysInOrderFromMemoryAndFromRuns) {
    std::mt19937 rng(7);
    std::vector<std::string> keys;
    for (int i = 0; i < 5000; ++i)
        keys.push_back(std::to_string(rng() % 300));
    std::vector<std::pair<std::string, std::uint32_t>> expected;
    for (std::uint32_t i = 0; i < keys.size(); ++i)
        expected.emplace_back(keys[i], i);
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
        return RelationSort::CompareKeys(a.first, b.first) < 0;
    });
    for (const std::size_t memoryRows : {std::size_t{100'000}, std::size_t{7}}) {
        RelationSort sort(1, memoryRows);
        for (std::uint32_t i = 0; i < keys.size(); ++i)
            sort.add(keys[i], &i);
        std::vector<std::pair<std::string, std::uint32_t>> drained;
        sort.drain([&](const std::string& key, const std::uint32_t* recno) { drained.emplace_back(key, *recno); });
        EXPECT_EQ(drained, expected) << "holding " << memoryRows << " rows in memory";
    }
}

} // namespace
