#include "platform/xbase/BTreeNode.h"
#include "platform/xbase/Errors.h"
#include "platform/xbase/KeyEncoder.h"
#include "platform/xbase/PageChecksum.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <zlib.h>

namespace {

using namespace xb;

constexpr std::size_t kKeyLength = 60;
const PageFormat kFormat{kKeyLength, true, 0};

std::string Trimmed(const std::string& key) { return key.substr(0, key.find_last_not_of(' ') + 1); }

// A leaf its entries fill to the last byte: keys "P/0000", "P/0001"... as long
// as they fit, then one that runs on past the key before it by as many bytes
// as are left.
BTreeNode FullLeaf() {
    BTreeNode node;
    for (std::uint32_t i = 0;; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "P/%04u", i);
        IndexEntry e{EncodeCharKey(text, kKeyLength), i + 1};
        const IndexEntry* before = node.entries.empty() ? nullptr : &node.entries.back();
        if (node.encodedBytes + BTreeNode::EntryBytes(before, e, true, true) > kPageSize)
            break;
        node.insertEntry(node.entries.size(), std::move(e), true);
    }
    constexpr std::size_t kLeastEntry = 2 + 4;   // shared and own length bytes, record number
    if (kPageSize - node.encodedBytes < kLeastEntry)
        node.eraseEntry(node.entries.size() - 1, true);
    const IndexEntry& last = node.entries.back();
    const std::string text = Trimmed(last.key) + std::string(kPageSize - node.encodedBytes - kLeastEntry, 'x');
    node.insertEntry(node.entries.size(), {EncodeCharKey(text, kKeyLength), last.recno + 1}, true);
    return node;
}

void Reseal(std::vector<char>& page) {
    const auto crc = static_cast<std::uint32_t>(
        ::crc32(0, reinterpret_cast<const Bytef*>(page.data() + 4), static_cast<uInt>(kPageSize - 4)));
    std::memcpy(page.data(), &crc, sizeof crc);
}

TEST(BTreeNodeTest, LeafFilledToTheLastByteReadsBackAndOneByteMoreIsRefused) {
    BTreeNode node = FullLeaf();
    ASSERT_EQ(node.encodedBytes, kPageSize);
    ASSERT_EQ(node.encodedSize(true), kPageSize);
    const BTreeNode back = BTreeNode::Decode(node.encode(true).data(), kFormat);
    EXPECT_EQ(back.encodedBytes, kPageSize);
    ASSERT_EQ(back.entries.size(), node.entries.size());
    for (std::size_t i = 0; i < node.entries.size(); ++i) {
        ASSERT_EQ(back.entries[i].key, node.entries[i].key) << "entry " << i;
        ASSERT_EQ(back.entries[i].recno, node.entries[i].recno) << "entry " << i;
    }
    std::string& key = node.entries.back().key;
    key[Trimmed(key).size()] = 'y';
    node.recount(true);
    EXPECT_EQ(node.encodedBytes, kPageSize + 1);
    EXPECT_THROW(node.encode(true), Error);
}

// Inserts and erases anywhere on a page keep its size as a recount finds it,
// on leaves (where a neighbour's shared bytes change) and inner pages alike.
TEST(BTreeNodeTest, InsertAndEraseKeepTheEncodedSize) {
    for (const bool leaf : {true, false}) {
        BTreeNode node;
        node.leaf = leaf;
        std::mt19937 rng(41);
        for (int op = 0; op < 3000; ++op) {
            if (rng() % 3 == 0 && !node.entries.empty()) {
                node.eraseEntry(rng() % node.entries.size(), true);
            } else {
                std::string text = "/photos/" + std::to_string(rng() % 7) + "/IMG_" + std::to_string(rng() % 50);
                IndexEntry e{EncodeCharKey(text, kKeyLength), static_cast<std::uint32_t>(op)};
                const auto at = std::lower_bound(node.entries.begin(), node.entries.end(), e,
                                                 [](const IndexEntry& a, const IndexEntry& b) {
                                                     return CompareEntry(a.key, a.recno, b) < 0;
                                                 });
                node.insertEntry(static_cast<std::size_t>(at - node.entries.begin()), std::move(e), true);
            }
            ASSERT_EQ(node.encodedBytes, node.encodedSize(true)) << (leaf ? "leaf" : "inner") << ", op " << op;
        }
    }
}

// Pages whose checksum is right but whose entries cannot be as written are
// refused, never read past their end.
// The checksum joins a zero tail on without reading it: it must equal CRC-32
// over the whole page, whatever the last written byte (even a zero inside the
// data) and whatever block boundary it falls on.
TEST(PageChecksumTest, EqualsCrcOverTheWholePage) {
    std::mt19937 rng(5);
    for (const std::size_t used : {std::size_t{4}, std::size_t{5}, std::size_t{63}, std::size_t{64}, std::size_t{65},
                                   std::size_t{127}, std::size_t{128}, std::size_t{4000}, kPageSize - 65,
                                   kPageSize - 64, kPageSize - 1, kPageSize}) {
        std::vector<char> page(kPageSize, 0);
        for (std::size_t i = 4; i < used; ++i)
            page[i] = static_cast<char>(rng() % 4 == 0 ? 0 : rng());
        Reseal(page);
        std::uint32_t stored = 0;
        std::memcpy(&stored, page.data(), sizeof stored);
        EXPECT_EQ(PageChecksum(page.data()), stored) << used << " bytes written";
    }
    const std::vector<char> empty(kPageSize, 0);
    EXPECT_EQ(PageChecksum(empty.data()),
              ::crc32(0, reinterpret_cast<const Bytef*>(empty.data() + 4), static_cast<uInt>(kPageSize - 4)));
}

struct Damage {
    const char* name;
    std::function<void(std::vector<char>& page, const BTreeNode& node)> apply;
};

void PrintTo(const Damage& d, std::ostream* out) { *out << d.name; }

class DamagedLeafTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedLeafTest, IsRefused) {
    const BTreeNode node = FullLeaf();
    std::vector<char> page = node.encode(true);
    GetParam().apply(page, node);
    Reseal(page);
    try {
        BTreeNode::Decode(page.data(), kFormat);
        FAIL() << "a damaged leaf was read as good";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), kErrIndex);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DamagedLeafTest,
    ::testing::Values(
        Damage{"FirstEntrySharesWithNoKey", [](std::vector<char>& page, const BTreeNode&) {
                   page[BTreeNode::kHeadSize] = 1;
               }},
        Damage{"EntrySharesMoreThanTheKeyBeforeHas",
               [](std::vector<char>& page, const BTreeNode& node) {
                   page[BTreeNode::kHeadSize + node.entryBytes(0, true)] =
                       static_cast<char>(Trimmed(node.entries[0].key).size() + 1);
               }},
        Damage{"KeyLongerThanTheTagAllows",
               [](std::vector<char>& page, const BTreeNode&) {
                   page[BTreeNode::kHeadSize + 1] = static_cast<char>(kKeyLength + 1);
               }},
        Damage{"MoreEntriesThanThePageHolds",
               [](std::vector<char>& page, const BTreeNode&) { page[5] = page[6] = static_cast<char>(0xFF); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
