#include "platform/xbase/BTree.h"
#include "platform/xbase/Errors.h"
#include "platform/xbase/IndexFile.h"
#include "platform/xbase/PageCache.h"
#include "platform/xbase/tests/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

#include <map>
#include <memory>
#include <random>
#include <set>

namespace {

using namespace xb;

TagDef CharTag(std::uint16_t length, bool unique = false) {
    TagDef t;
    t.name = "NAME_TAG";
    t.expr = "NAME";
    t.spec = {KeySpec::Type::Char, length};
    t.unique = unique;
    return t;
}

class BTreeTest : public ::testing::Test {
protected:
    void create(const TagDef& tag) {
        File f = File::Create(path());
        IndexFile::Initialise(f, {tag});
        reopen();
    }
    // Opens the file afresh and forgets cached pages, so everything comes from disk.
    void reopen() {
        if (index_) {
            index_->commit();
            PageCache::Instance().dropFile(index_->file().id());
        }
        index_.reset();
        index_ = std::make_unique<IndexFile>(File::Open(path(), File::Access::ReadWrite));
        tree_ = std::make_unique<BTree>(*index_, 0);
    }
    std::string path() const { return dir_.file("t.cdx"); }

    xbtest::TempDir dir_;
    std::unique_ptr<IndexFile> index_;
    std::unique_ptr<BTree> tree_;
};

using Model = std::set<std::pair<std::string, std::uint32_t>>;

void ExpectSameAsModel(BTree& tree, const Model& model) {
    std::vector<std::pair<std::string, std::uint32_t>> forward, backward;
    for (BTree::Cursor c = tree.first(); c.valid; tree.next(c))
        forward.emplace_back(c.entry.key, c.entry.recno);
    for (BTree::Cursor c = tree.last(); c.valid; tree.prev(c))
        backward.emplace_back(c.entry.key, c.entry.recno);
    ASSERT_EQ(forward, std::vector(model.begin(), model.end()));
    ASSERT_EQ(backward, std::vector(model.rbegin(), model.rend()));
}

TEST_F(BTreeTest, RandomOperationsMatchAnOrderedModel) {
    create(CharTag(24));
    std::mt19937 rng(5);
    Model model;
    const auto randomKey = [&] {
        std::string k = std::string(1, static_cast<char>('A' + rng() % 26)) + std::to_string(rng() % 500);
        k.resize(24, ' ');
        return k;
    };
    for (int op = 0; op < 100000; ++op) {
        if (op % 20000 == 19999) {
            reopen();
            ExpectSameAsModel(*tree_, model);
        }
        const std::string key = randomKey();
        const std::uint32_t recno = 1 + rng() % 4000;
        if (rng() % 3 == 0 && !model.empty()) {
            const auto victim = model.lower_bound({key, 0});
            if (victim != model.end()) {
                ASSERT_TRUE(tree_->erase(victim->first, victim->second));
                model.erase(victim);
            }
            ASSERT_FALSE(tree_->erase(key, 0)) << "no entry has record 0";
        } else {
            ASSERT_EQ(tree_->insert(key, recno), kSuccess);
            model.insert({key, recno});
        }
        if (op % 997 == 0) {
            const BTree::Cursor c = tree_->seek(key, recno);
            const auto expected = model.lower_bound({key, recno});
            ASSERT_EQ(c.valid, expected != model.end());
            if (c.valid) {
                ASSERT_EQ(c.entry.key, expected->first);
                ASSERT_EQ(c.entry.recno, expected->second);
            }
        }
    }
    reopen();
    ExpectSameAsModel(*tree_, model);
}

// Walks the tree from its root: no page is empty, the leaves all sit at one
// depth, and the leaf chain runs through exactly those leaves both ways.
void ExpectSoundTree(IndexFile& index) {
    const TagDef& tag = index.tags()[0];
    if (tag.root == 0)
        return;
    std::vector<std::uint32_t> leaves;
    std::set<std::size_t> leafDepths;
    const std::function<void(std::uint32_t, std::size_t)> visit = [&](std::uint32_t page, std::size_t depth) {
        const auto node = index.page(page, tag);
        ASSERT_FALSE(node->entries.empty()) << "page " << page << " is empty";
        if (node->leaf) {
            leaves.push_back(page);
            leafDepths.insert(depth);
            return;
        }
        for (const IndexEntry& e : node->entries)
            visit(e.child, depth + 1);
    };
    visit(tag.root, 0);
    ASSERT_EQ(leafDepths.size(), 1u);
    std::vector<std::uint32_t> chain;
    std::uint32_t before = 0;
    for (std::uint32_t page = leaves.front(); page != 0; page = index.page(page, tag)->next) {
        ASSERT_EQ(index.page(page, tag)->prev, before);
        chain.push_back(page);
        before = page;
    }
    ASSERT_EQ(chain, leaves);
}

// Deletes come in the shapes that empty leaves: whole key ranges (whole
// subtrees), thinning out nearly everything, and all of it.
TEST_F(BTreeTest, DeletesThatEmptyPagesKeepTheTreeSoundAndInStep) {
    create(CharTag(16));
    std::mt19937 rng(11);
    std::multimap<std::string, std::uint32_t> model;   // recnos only grow, so equal keys stay in record order
    std::uint32_t recno = 0;
    const auto insert = [&](int n) {
        for (int i = 0; i < n; ++i) {
            std::string key = std::to_string(rng() % 20000);
            key.resize(16, ' ');
            ASSERT_EQ(tree_->insert(key, ++recno), kSuccess);
            model.emplace(key, recno);
        }
    };
    const auto eraseWhere = [&](const std::function<bool(const std::string&)>& doomed) {
        for (auto it = model.begin(); it != model.end();) {
            if (!doomed(it->first)) {
                ++it;
                continue;
            }
            ASSERT_TRUE(tree_->erase(it->first, it->second));
            it = model.erase(it);
        }
    };
    const auto check = [&] {
        reopen();
        ExpectSoundTree(*index_);
        Model ordered;
        for (const auto& [k, r] : model)
            ordered.insert({k, r});
        ExpectSameAsModel(*tree_, ordered);
        std::string probe = "15";
        probe.resize(16, ' ');
        const BTree::Cursor c = tree_->seek(probe);
        const auto expected = model.lower_bound(probe);
        ASSERT_EQ(c.valid, expected != model.end());
        if (c.valid) {
            ASSERT_EQ(c.entry.recno, expected->second);
        }
    };
    for (int round = 0; round < 3; ++round) {
        insert(30000);
        check();
        eraseWhere([](const std::string& k) { return k[0] == '1' || k[0] == '5'; });
        check();
        eraseWhere([&](const std::string&) { return rng() % 10 != 0; });
        check();
        insert(5000);
        check();
    }
    eraseWhere([](const std::string&) { return true; });
    check();
    EXPECT_EQ(index_->tags()[0].root, 0u) << "an emptied tree holds no pages";
    insert(2000);
    check();
}

TEST_F(BTreeTest, PrefixSeekFindsTheFirstNameWithThatBeginning) {
    create(CharTag(240));
    const std::vector<std::string> names = {"IMG_0001.JPG", "IMG_0002.JPG", "IMG_1000.JPG", "IMH.JPG", "DSC.JPG"};
    std::uint32_t recno = 0;
    for (const auto& n : names)
        for (int copy = 0; copy < 300; ++copy)   // many pages of long keys
            ASSERT_EQ(tree_->insert(EncodeCharKey(n, 240), ++recno), kSuccess);
    BTree::Cursor c = tree_->seek("IMG_1");
    ASSERT_TRUE(c.valid);
    EXPECT_EQ(c.entry.key.substr(0, 12), "IMG_1000.JPG");
    EXPECT_EQ(c.entry.recno, 601u) << "equal keys come in record order";
    c = tree_->seek("IMG_0002");
    EXPECT_EQ(c.entry.recno, 301u);
    EXPECT_FALSE(tree_->seek("ZZZ").valid);
    EXPECT_EQ(tree_->seek("A").entry.key.substr(0, 7), "DSC.JPG");
}

TEST_F(BTreeTest, UniqueTagRefusesASecondRecordWithTheKey) {
    create(CharTag(8, true));
    EXPECT_EQ(tree_->insert("ABC     ", 1), kSuccess);
    EXPECT_EQ(tree_->insert("ABC     ", 2), kUnique);
    EXPECT_EQ(tree_->insert("ABC     ", 1), kSuccess) << "the same entry again is no conflict";
    EXPECT_TRUE(tree_->erase("ABC     ", 1));
    EXPECT_EQ(tree_->insert("ABC     ", 2), kSuccess);
}

TEST_F(BTreeTest, BulkBuildEqualsInsertingOneByOne) {
    create(CharTag(12));
    std::vector<IndexEntry> sorted;
    for (std::uint32_t i = 1; i <= 30000; ++i)
        sorted.push_back({EncodeCharKey(std::to_string(i % 977), 12), i, 0});
    std::sort(sorted.begin(), sorted.end(),
              [](const IndexEntry& a, const IndexEntry& b) { return CompareEntry(a.key, a.recno, b) < 0; });
    tree_->build(sorted);
    reopen();
    Model model;
    for (const auto& e : sorted)
        model.insert({e.key, e.recno});
    ExpectSameAsModel(*tree_, model);
    ASSERT_EQ(tree_->insert(EncodeCharKey("5", 12), 99999), kSuccess);
    model.insert({EncodeCharKey("5", 12), 99999});
    ExpectSameAsModel(*tree_, model);
}

TEST_F(BTreeTest, DamagedPagesAndHeadersAreDetected) {
    create(CharTag(12));
    for (std::uint32_t i = 1; i <= 5000; ++i)
        tree_->insert(EncodeCharKey(std::to_string(i), 12), i);
    reopen();
    const std::uint64_t size = index_->file().size();
    const char junk = 0x55;
    index_->file().writeExact(&junk, 1, size - kPageSize / 2);   // inside the last page
    PageCache::Instance().dropFile(index_->file().id());
    try {
        tree_->all();
        FAIL() << "a damaged page was read as good";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), kErrIndex);
    }
    index_->file().writeExact(&junk, 1, 100);
    try {
        IndexFile again(File::Open(path(), File::Access::ReadOnly));
        FAIL() << "a damaged header was read as good";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), kErrIndex);
    }
}

// Leaf entries of 8-byte keys take 13 bytes: 629 of them fill a page to its last byte.
TEST_F(BTreeTest, PageFilledToTheLastByteReadsBack) {
    TagDef tag = CharTag(8);
    tag.spec = {KeySpec::Type::Number, 8};
    create(tag);
    for (std::uint32_t i = 1; i <= 629; ++i)
        ASSERT_EQ(tree_->insert(EncodeNumberKey(i), i), kSuccess);
    reopen();
    const auto all = tree_->all();
    ASSERT_EQ(all.size(), 629u);
    EXPECT_EQ(all.back().recno, 629u);
}

TEST_F(BTreeTest, ForeignFileIsNotTakenForAnIndex) {
    File f = File::Create(path());
    const std::string junk(kPageSize, 'x');
    f.writeExact(junk.data(), junk.size(), 0);
    EXPECT_THROW(IndexFile(File::Open(path(), File::Access::ReadOnly)), Error);
}

} // namespace
