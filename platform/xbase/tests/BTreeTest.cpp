#include "platform/xbase/BTree.h"
#include "platform/xbase/Errors.h"
#include "platform/xbase/IndexFile.h"
#include "platform/xbase/PageCache.h"
#include "platform/xbase/tests/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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

using KeyModel = std::multimap<std::string, std::uint32_t>;

void ExpectSameAsModel(BTree& tree, const KeyModel& model) {
    Model ordered;
    for (const auto& [k, r] : model)
        ordered.insert({k, r});
    ExpectSameAsModel(tree, ordered);
}

// A seek lands where the model's lower bound does.
void ExpectSeekAsModel(BTree& tree, const KeyModel& model, const std::string& key) {
    const BTree::Cursor c = tree.seek(key);
    const auto expected = model.lower_bound(key);
    ASSERT_EQ(c.valid, expected != model.end());
    if (c.valid) {
        ASSERT_EQ(c.entry.key, expected->first);
        ASSERT_EQ(c.entry.recno, expected->second);
    }
}

// Walks the tree from its root and checks what every reader relies on: no page
// is empty and none but the root is under a third full, the leaves all sit at
// one depth, every entry lies within the bounds its parents' separators give it
// and entries are in order, the leaf chain runs through exactly the leaves both
// ways, an inner page that is not its parent's first starts with its
// separator, and every page of the file is either in the tree or on the free list.
void ExpectSoundTree(IndexFile& index) {
    const TagDef& tag = index.tags()[0];
    using Bound = std::optional<IndexEntry>;   // none: no bound on that side
    const auto below = [](const IndexEntry& e, const Bound& b) { return !b || CompareEntry(e.key, e.recno, *b) < 0; };
    const auto atOrAbove = [](const IndexEntry& e, const Bound& b) {
        return !b || CompareEntry(e.key, e.recno, *b) >= 0;
    };
    std::vector<std::uint32_t> leaves;
    std::set<std::size_t> leafDepths;
    std::set<std::uint32_t> pages;
    const std::function<void(std::uint32_t, std::size_t, const Bound&, const Bound&)> visit =
        [&](std::uint32_t page, std::size_t depth, const Bound& low, const Bound& high) {
            ASSERT_TRUE(pages.insert(page).second) << "page " << page << " is in the tree twice";
            const auto node = index.page(page, tag);
            ASSERT_FALSE(node->entries.empty()) << "page " << page << " is empty";
            ASSERT_EQ(node->encodedBytes, node->encodedSize(tag.spec.type == KeySpec::Type::Char));
            if (page != tag.root) {
                ASSERT_GE(node->encodedBytes, kPageSize / 3) << "page " << page << " is under a third full";
            }
            if (node->leaf) {
                leaves.push_back(page);
                leafDepths.insert(depth);
                for (std::size_t i = 0; i < node->entries.size(); ++i) {
                    const IndexEntry& e = node->entries[i];
                    ASSERT_TRUE(atOrAbove(e, low) && below(e, high)) << "an entry of page " << page << " is out of bounds";
                    if (i > 0) {
                        ASSERT_LT(CompareEntry(node->entries[i - 1].key, node->entries[i - 1].recno, e), 0);
                    }
                }
                return;
            }
            for (std::size_t i = 0; i < node->entries.size(); ++i) {
                const IndexEntry& e = node->entries[i];
                // The first separator of a page is no bound: its parent's is.
                const Bound from = i == 0 ? low : Bound(e);
                if (i > 0) {
                    ASSERT_TRUE(atOrAbove(e, low) && below(e, high)) << "a separator of page " << page << " is out of bounds";
                    const auto child = index.page(e.child, tag);
                    if (!child->leaf) {
                        ASSERT_TRUE(child->entries.front().key == e.key && child->entries.front().recno == e.recno)
                            << "inner page " << e.child << " does not start with its separator";
                    }
                }
                const Bound to = i + 1 < node->entries.size() ? Bound(node->entries[i + 1]) : high;
                visit(e.child, depth + 1, from, to);
            }
        };
    if (tag.root != 0) {
        visit(tag.root, 0, std::nullopt, std::nullopt);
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
    EXPECT_EQ(pages.size() + index.freePageCount(), index.pageCount() - 1u) << "pages lost to both tree and free list";
}

std::string CameraFile(unsigned number) {
    char name[24];
    std::snprintf(name, sizeof name, "IMG_%04u.JPG", number);
    return name;
}

std::string PhotoPath(unsigned folder, unsigned number) {
    static const char* const kEvents[] = {"Holiday in the Alps", "Birthday", "Garden", "Harbour at night"};
    return "/home/anna/Pictures/" + std::to_string(2015 + folder % 10) + "/" + kEvents[folder / 10 % 4] + "/" +
           CameraFile(number);
}

// The keys trees meet: short codes, camera file names that differ in their
// last digits only, and folder paths that share most of their bytes, which
// leaves store as little more than their ends.
struct KeyShape {
    const char* name;
    std::uint16_t length;
    std::string (*make)(std::mt19937&);   // the key's text, unpadded
};

const KeyShape kKeyShapes[] = {
    {"Codes", 24, [](std::mt19937& rng) { return char('A' + rng() % 26) + std::to_string(rng() % 500); }},
    {"CameraNames", 240, [](std::mt19937& rng) { return CameraFile(rng() % 3000); }},
    {"FolderPaths", 240, [](std::mt19937& rng) { return PhotoPath(rng() % 40, rng() % 400); }},
};

void PrintTo(const KeyShape& shape, std::ostream* out) { *out << shape.name; }

class RandomTreeTest : public BTreeTest, public ::testing::WithParamInterface<KeyShape> {};

TEST_P(RandomTreeTest, RandomOperationsMatchAnOrderedModel) {
    const KeyShape& shape = GetParam();
    create(CharTag(shape.length));
    std::mt19937 rng(5);
    Model model;
    const auto randomKey = [&] { return EncodeCharKey(shape.make(rng), shape.length); };
    for (int op = 0; op < 100000; ++op) {
        if (op % 20000 == 19999) {
            reopen();
            ExpectSoundTree(*index_);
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
    ExpectSoundTree(*index_);
    ExpectSameAsModel(*tree_, model);
}

INSTANTIATE_TEST_SUITE_P(KeyShapes, RandomTreeTest, ::testing::ValuesIn(kKeyShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaves of keys with long shared beginnings hold several times the entries
// whole keys would leave room for, whether built in bulk or grown by inserts.
struct DensityCase {
    const char* name;
    std::string (*key)(unsigned i);
    bool bulk;
    double timesWholeKeys;
};

void PrintTo(const DensityCase& c, std::ostream* out) { *out << c.name; }

class LeafDensityTest : public BTreeTest, public ::testing::WithParamInterface<DensityCase> {};

TEST_P(LeafDensityTest, SharedBeginningsFitManyMoreEntriesOnALeaf) {
    const DensityCase& c = GetParam();
    create(CharTag(240));
    constexpr unsigned kCount = 20000;
    std::vector<IndexEntry> entries;
    double wholeBytes = 0;   // an entry with its whole key: length byte, key, record number
    for (unsigned i = 0; i < kCount; ++i) {
        const std::string text = c.key(i);
        wholeBytes += 1.0 + text.size() + 4;
        entries.push_back({EncodeCharKey(text, 240), i + 1, 0});
    }
    std::sort(entries.begin(), entries.end(),
              [](const IndexEntry& a, const IndexEntry& b) { return CompareEntry(a.key, a.recno, b) < 0; });
    if (c.bulk) {
        tree_->build(entries);
    } else {
        std::vector<IndexEntry> shuffled = entries;
        std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(31));
        for (const IndexEntry& e : shuffled)
            ASSERT_EQ(tree_->insert(e.key, e.recno), kSuccess);
    }
    reopen();
    ExpectSoundTree(*index_);
    std::set<std::uint32_t> leaves;
    std::size_t walked = 0;
    for (BTree::Cursor cursor = tree_->first(); cursor.valid; tree_->next(cursor), ++walked) {
        ASSERT_EQ(cursor.entry.key, entries[walked].key);
        leaves.insert(cursor.page);
    }
    ASSERT_EQ(walked, entries.size());
    const double wholeKeysPerPage = (kPageSize - BTreeNode::kHeadSize) / (wholeBytes / kCount);
    const double perLeaf = double(kCount) / double(leaves.size());
    EXPECT_GE(perLeaf, c.timesWholeKeys * wholeKeysPerPage)
        << perLeaf << " entries per leaf; whole keys would fit " << wholeKeysPerPage << " on a full page";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LeafDensityTest,
    ::testing::Values(
        DensityCase{"PathsBuilt", [](unsigned i) { return PhotoPath(i / 500, i % 500); }, true, 4.0},
        DensityCase{"PathsInserted", [](unsigned i) { return PhotoPath(i / 500, i % 500); }, false, 3.5},
        DensityCase{"FolderAndNameBuilt",
                    [](unsigned i) {
                        char folder[16];
                        std::snprintf(folder, sizeof folder, "%12u", 1000 + i / 300);
                        return folder + CameraFile(i % 300);
                    },
                    true, 2.0},
        DensityCase{"CameraNamesBuilt", [](unsigned i) { return CameraFile(i % 10000); }, true, 1.5}),
    [](const auto& info) { return std::string(info.param.name); });

// Deletes come in the shapes that empty leaves: whole key ranges (whole
// subtrees), thinning out nearly everything, and all of it.
TEST_F(BTreeTest, DeletesThatEmptyPagesKeepTheTreeSoundAndInStep) {
    create(CharTag(16));
    std::mt19937 rng(11);
    KeyModel model;   // recnos only grow, so equal keys stay in record order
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
        ExpectSameAsModel(*tree_, model);
        std::string probe = "15";
        probe.resize(16, ' ');
        ExpectSeekAsModel(*tree_, model, probe);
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

// Deletes thin pages out without emptying them, so pages join their siblings
// by merging and by moving entries over; long keys of mixed lengths make the
// separators that move up change the parents' sizes too.
TEST_F(BTreeTest, ThinnedPagesJoinTheirSiblingsAndTheTreeStaysSound) {
    create(CharTag(60));
    std::mt19937 rng(17);
    KeyModel model;
    std::uint32_t recno = 0;
    const auto randomKey = [&] {
        std::string key(static_cast<std::size_t>(1 + rng() % 59), 'a');
        for (char& c : key)
            c = static_cast<char>('a' + rng() % 3);
        key.resize(60, ' ');
        return key;
    };
    const auto eraseSome = [&](unsigned percent) {
        for (auto it = model.begin(); it != model.end();) {
            if (rng() % 100 >= percent) {
                ++it;
                continue;
            }
            ASSERT_TRUE(tree_->erase(it->first, it->second));
            it = model.erase(it);
        }
    };
    for (int batch = 0; batch < 12; ++batch) {
        const int inserts = batch % 3 == 2 ? 500 : 6000;
        for (int i = 0; i < inserts; ++i) {
            const std::string key = randomKey();
            ASSERT_EQ(tree_->insert(key, ++recno), kSuccess);
            model.emplace(key, recno);
        }
        eraseSome(batch % 2 ? 85 : 40);
        if (batch % 4 == 3)
            reopen();
        ExpectSoundTree(*index_);
        ExpectSameAsModel(*tree_, model);
        for (int probe = 0; probe < 50; ++probe)
            ExpectSeekAsModel(*tree_, model, randomKey());
    }
}

// Pages that joins give back are taken again by later splits, across reopens
// (the free list is in the header), so the file stops growing.
TEST_F(BTreeTest, DeleteAndInsertCyclesReuseFreedPages) {
    create(CharTag(16));
    std::mt19937 rng(23);
    std::set<std::pair<std::string, std::uint32_t>> live;
    std::uint32_t recno = 0;
    const auto fillTo = [&](std::size_t size) {
        while (live.size() < size) {
            std::string key = std::to_string(rng() % 1000000);
            key.resize(16, ' ');
            ASSERT_EQ(tree_->insert(key, ++recno), kSuccess);
            live.insert({key, recno});
        }
    };
    fillTo(40000);
    reopen();
    const std::uint64_t fullSize = index_->file().size();
    for (int cycle = 0; cycle < 6; ++cycle) {
        for (auto it = live.begin(); it != live.end();) {
            if (rng() % 10 == 0) {
                ++it;
                continue;
            }
            ASSERT_TRUE(tree_->erase(it->first, it->second));
            it = live.erase(it);
        }
        reopen();
        EXPECT_GT(index_->freePageCount(), 0u) << "deletes gave no page back";
        ExpectSoundTree(*index_);
        fillTo(40000);
        reopen();
        ExpectSoundTree(*index_);
        // Refilled pages are fuller or emptier than the first ones, but without
        // reuse every cycle would add as many pages again as the first fill made.
        EXPECT_LE(index_->file().size(), fullSize + fullSize / 2) << "cycle " << cycle;
    }
    ExpectSameAsModel(*tree_, live);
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

// A walk from a prefix seek meets exactly the entries with that beginning,
// across leaves whose keys are stored as what each adds to the one before,
// read back from disk; equal keys come in record order.
TEST_F(BTreeTest, PrefixSeeksOverSharedBeginningsMeetExactlyTheMatchingEntries) {
    create(CharTag(240));
    std::vector<std::pair<std::string, std::uint32_t>> entries;
    std::uint32_t recno = 0;
    for (unsigned folder = 0; folder < 40; ++folder)
        for (unsigned number = 0; number < 300; ++number)
            for (int copy = 0; copy < 2; ++copy)
                entries.emplace_back(EncodeCharKey(PhotoPath(folder, number * 7 % 300), 240), ++recno);
    std::shuffle(entries.begin(), entries.end(), std::mt19937(37));
    for (const auto& [key, r] : entries)
        ASSERT_EQ(tree_->insert(key, r), kSuccess);
    reopen();
    const Model model(entries.begin(), entries.end());
    const std::string alps2019 = "/home/anna/Pictures/2019/Holiday in the Alps/";
    for (const std::string& prefix : {alps2019, alps2019 + "IMG_01", PhotoPath(27, 123), PhotoPath(13, 0).substr(0, 40),
                                     std::string("/home/anna/Pictures/2017/Garden/IMG_9"),
                                     std::string("/home/anna/Pictures/2014"), std::string("/home/anna/Pictures/2025"),
                                     std::string("/")}) {
        std::vector<std::pair<std::string, std::uint32_t>> expected, found;
        for (auto it = model.lower_bound({prefix, 0}); it != model.end() && it->first.starts_with(prefix); ++it)
            expected.push_back(*it);
        for (BTree::Cursor c = tree_->seek(prefix); c.valid && c.entry.key.starts_with(prefix); tree_->next(c))
            found.emplace_back(c.entry.key, c.entry.recno);
        EXPECT_EQ(found, expected) << "prefix \"" << prefix << "\"";
    }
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

TEST_F(BTreeTest, ForeignFileIsNotTakenForAnIndex) {
    File f = File::Create(path());
    const std::string junk(kPageSize, 'x');
    f.writeExact(junk.data(), junk.size(), 0);
    EXPECT_THROW(IndexFile(File::Open(path(), File::Access::ReadOnly)), Error);
}

} // namespace
