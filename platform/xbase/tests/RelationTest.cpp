#include "platform/xbase/Errors.h"
#include "platform/xbase/Relation.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/tests/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <tuple>

namespace {

using namespace xb;

using Row = std::vector<std::uint32_t>;   // the master's record number, then each slave's (0: blank)

// The composite rows from the top, as record numbers.
std::vector<Row> Rows(Relation& r, const std::vector<Table*>& slaves) {
    std::vector<Row> rows;
    int code = r.top();
    for (; code == kSuccess; code = r.skip(1)) {
        Row row{r.master().recno()};
        for (Table* t : slaves)
            row.push_back(t->recno());
        rows.push_back(row);
    }
    EXPECT_EQ(code, kEof) << r.master().engine().errorText();
    EXPECT_TRUE(r.eof());
    return rows;
}

// Collection membership as the catalogue keeps it: joins of collections and
// assets, and a nameless table of asset IDs to restrict a walk to.
class RelationTest : public ::testing::Test {
protected:
    void SetUp() override {
        joins_ = Table::Create(engine_, dir_.file("CollAsset.dbf"),
                               {MakeField("ID", 'B', 8, 0, fieldflag::kAutoId), MakeField("COL_ID", 'B'),
                                MakeField("ASSET_ID", 'B'), MakeField("SORT_ORDER", 'I')},
                               {{"ID_ND_TAG", "ID", ".NOT. DELETED()"},
                                {"CL_ID_TAG", "COL_ID", ".NOT. DELETED()"},
                                {"ASS_ID_TAG", "ASSET_ID", ".NOT. DELETED()"}});
        ids_ = Table::CreateTemp(engine_, {MakeField("TEMPID", 'B')}, {{"TEMPID_TAG", "TEMPID", ""}});
        ASSERT_TRUE(joins_ && ids_);
    }

    void Join(std::int64_t collection, std::int64_t asset, bool deleted = false) {
        ASSERT_EQ(joins_->appendStart(), kSuccess);
        joins_->setInt64("COL_ID", collection);
        joins_->setInt64("ASSET_ID", asset);
        ASSERT_EQ(joins_->append(), kSuccess);
        if (deleted) {
            ASSERT_EQ(joins_->deleteRecord(), kSuccess);
        }
    }

    void AddIds(std::initializer_list<std::int64_t> ids) {
        for (const auto id : ids) {
            ASSERT_EQ(ids_->appendStart(), kSuccess);
            ids_->setInt64("TEMPID", id);
            ASSERT_EQ(ids_->append(), kSuccess);
        }
    }

    xbtest::TempDir dir_;
    Engine engine_;
    std::unique_ptr<Table> joins_;
    std::unique_ptr<Table> ids_;
};

// Which collections hold all or some of the given assets: one scan relation
// from the asset IDs to their joins, sorted by collection, grouped while walking.
std::map<std::int64_t, int> StatusList(Relation& r, Table& joins, std::size_t assetCount) {
    std::map<std::int64_t, int> status;
    std::int64_t group = 0;
    std::size_t members = 0;
    const auto store = [&] {
        if (group != 0 && members > 0)
            status[group] = members == assetCount ? 2 : 1;
    };
    int code = r.top();
    for (; code == kSuccess; code = r.skip(1)) {
        if (joins.deleted())
            continue;
        const std::int64_t c = joins.int64("COL_ID");
        if (c == group) {
            members += c != 0;
        } else {
            store();
            group = c;
            members = 1;
        }
    }
    EXPECT_EQ(code, kEof);
    store();
    return status;
}

TEST_F(RelationTest, ScanRelationSortedByCollectionGroupsEveryJoinOfTheGivenAssets) {
    Join(10, 1);
    Join(20, 1);
    Join(10, 2);
    Join(30, 3);
    Join(40, 2);
    Join(50, 1, true);   // deleted: not in the tag the relation seeks through
    AddIds({1, 2});
    Relation r(*ids_);
    RelationSlave* slave = r.createSlave(nullptr, joins_.get(), "TEMPID", "ASS_ID_TAG");
    ASSERT_NE(slave, nullptr) << engine_.errorText();
    slave->type = MatchType::Scan;
    ASSERT_EQ(r.setSort(joins_->alias() + "->COL_ID"), kSuccess);

    // Equal collections keep the walking order: asset 1's join before asset 2's.
    EXPECT_EQ(Rows(r, {joins_.get()}), (std::vector<Row>{{1, 1}, {2, 3}, {1, 2}, {2, 5}}));
    const std::map<std::int64_t, int> expected{{10, 2}, {20, 1}, {40, 1}};
    EXPECT_EQ(StatusList(r, *joins_, 2), expected);

    // Emptied and refilled, the same relation gives the same answer.
    ASSERT_EQ(ids_->zap(), kSuccess);
    AddIds({1, 2});
    EXPECT_EQ(StatusList(r, *joins_, 2), expected);
    ASSERT_EQ(ids_->zap(), kSuccess);
    AddIds({3});
    EXPECT_EQ(StatusList(r, *joins_, 1), (std::map<std::int64_t, int>{{30, 2}}));
}

TEST_F(RelationTest, UnmatchedMasterRowsAreBlankOrSkipped) {
    Join(10, 1);
    Join(20, 3);
    Join(21, 3);
    AddIds({1, 2, 3});
    struct Case {
        MatchType type;
        Unmatched unmatched;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {MatchType::Exact, Unmatched::Blank, {{1, 1}, {2, 0}, {3, 2}}},
        {MatchType::Exact, Unmatched::Skip, {{1, 1}, {3, 2}}},
        {MatchType::Scan, Unmatched::Blank, {{1, 1}, {2, 0}, {3, 2}, {3, 3}}},
        {MatchType::Scan, Unmatched::Skip, {{1, 1}, {3, 2}, {3, 3}}},
    };
    for (const Case& c : cases) {
        for (const bool optimize : {false, true}) {
            Relation r(*ids_);
            RelationSlave* slave = r.createSlave(nullptr, joins_.get(), "TEMPID", "ASS_ID_TAG");
            ASSERT_NE(slave, nullptr);
            slave->type = c.type;
            slave->unmatched = c.unmatched;
            r.setOptimize(optimize);
            EXPECT_EQ(Rows(r, {joins_.get()}), c.rows)
                << "scan " << (c.type == MatchType::Scan) << ", skip " << (c.unmatched == Unmatched::Skip);
            std::uint32_t count = 0;
            EXPECT_EQ(r.count(count), kSuccess);
            EXPECT_EQ(count, c.rows.size());
        }
    }
    // A blank slave row reads as blank values, not as the last row it stood on.
    Relation r(*ids_);
    r.createSlave(nullptr, joins_.get(), "TEMPID", "ASS_ID_TAG");
    ASSERT_EQ(r.top(), kSuccess);
    ASSERT_EQ(r.skip(1), kSuccess);
    EXPECT_EQ(joins_->recno(), 0u);
    EXPECT_EQ(joins_->int64("COL_ID"), 0);
}

TEST_F(RelationTest, QueryReadsEveryTableByAliasAndCountMatchesTheWalk) {
    for (int i = 1; i <= 6; ++i)
        Join(i * 10, i % 3);
    AddIds({0, 1, 2});
    Relation r(*ids_);
    RelationSlave* slave = r.createSlave(nullptr, joins_.get(), "TEMPID", "ASS_ID_TAG");
    slave->type = MatchType::Scan;
    slave->unmatched = Unmatched::Skip;
    ASSERT_EQ(r.setQuery(joins_->alias() + "->COL_ID > 25 .AND. TEMPID <> 2"), kSuccess);
    EXPECT_EQ(Rows(r, {joins_.get()}), (std::vector<Row>{{1, 3}, {1, 6}, {2, 4}}));
    std::uint32_t count = 0;
    EXPECT_EQ(r.count(count), kSuccess);
    EXPECT_EQ(count, 3u);

    // Freed, the relation forgets slave and query; the tables stay open and usable.
    r.free();
    EXPECT_EQ(Rows(r, {}), (std::vector<Row>{{1}, {2}, {3}}));
    ASSERT_EQ(joins_->selectTag("CL_ID_TAG"), kSuccess);
    ASSERT_EQ(joins_->top(), kSuccess);
    EXPECT_EQ(joins_->int64("COL_ID"), 10);
}

TEST_F(RelationTest, EmptyRelationReportsEndOfFileAsCodeThree) {
    Relation r(*ids_);
    ASSERT_NE(r.createSlave(nullptr, joins_.get(), "TEMPID", "ASS_ID_TAG"), nullptr);
    EXPECT_EQ(r.top(), 3);
    EXPECT_TRUE(r.eof());
    EXPECT_EQ(r.skip(1), 3);
    EXPECT_EQ(r.bottom(), 3);
    AddIds({1});
    ASSERT_EQ(r.top(), kSuccess);
    EXPECT_EQ(r.skip(1), 3);
    EXPECT_EQ(r.skip(1), 3);
}

TEST_F(RelationTest, BadSlavesAndExpressionsAreRefusedWithTheEngineCode) {
    Relation r(*ids_);
    EXPECT_EQ(r.createSlave(nullptr, nullptr, "TEMPID", "ASS_ID_TAG"), nullptr);
    EXPECT_EQ(engine_.errorCode(), -970);
    EXPECT_EQ(r.createSlave(nullptr, joins_.get(), "TEMPID", "NO_TAG"), nullptr);
    EXPECT_EQ(engine_.errorCode(), kNoTag);
    EXPECT_EQ(r.createSlave(nullptr, joins_.get(), "NO_COLUMN", "ASS_ID_TAG"), nullptr);
    EXPECT_EQ(engine_.errorCode(), kErrExpr);
    EXPECT_EQ(r.setQuery("TEMPID = "), kErrExpr);
    EXPECT_EQ(r.setSort("NOBODY->COL_ID"), kErrExpr);
    // A sought value of the wrong type is a failure, not an empty relation.
    ASSERT_NE(r.createSlave(nullptr, joins_.get(), "DATETIME(2020, 1, 1)", "ASS_ID_TAG"), nullptr);
    AddIds({1});
    EXPECT_EQ(r.top(), kErrExpr);
}

// ---- walking back, sorts and the optimiser, against the plain forward walk

// A master with groups, names and deletions; a small set of groups; and joins
// below the master with their own children, all filled at random.
class RelationShapeTest : public ::testing::TestWithParam<unsigned> {
protected:
    void SetUp() override {
        std::mt19937 rng(GetParam());
        master_ = Table::Create(engine_, dir_.file("Master.dbf"),
                                {MakeField("ID", 'B', 8, 0, fieldflag::kAutoId), MakeField("GRP", 'B'),
                                 MakeField("NAME", 'C', 8), MakeField("DT", 'T')},
                                {{"ID_TAG", "ID", ""},
                                 {"GRP_TAG", "GRP", ""},
                                 {"GRP_ND_TAG", "GRP", ".NOT. DELETED()"},
                                 {"NAME_TAG", "NAME", ""},
                                 {"DT_TAG", "DT", ""}});
        groups_ = Table::Create(engine_, dir_.file("Groups.dbf"), {MakeField("GID", 'B')},
                                {{"GID_TAG", "GID", ""}});
        items_ = Table::Create(engine_, dir_.file("Items.dbf"), {MakeField("MID", 'B'), MakeField("VAL", 'I')},
                               {{"MID_TAG", "MID", ""}, {"VAL_TAG", "VAL", ".NOT. DELETED()"}});
        notes_ = Table::Create(engine_, dir_.file("Notes.dbf"), {MakeField("VAL", 'I'), MakeField("TXT", 'C', 4)},
                               {{"NVAL_TAG", "VAL", ""}});
        const char* names[] = {"ab", "abc", "b", "ba", "c", "cab"};
        for (int i = 0; i < 120; ++i) {
            master_->appendStart();
            master_->setInt64("GRP", rng() % 9);
            master_->setText("NAME", names[rng() % 6]);
            master_->setDateTime("DT", DateTime{2459000 + static_cast<std::int32_t>(rng() % 5), 0});
            ASSERT_EQ(master_->append(), kSuccess);
            if (rng() % 6 == 0)
                master_->deleteRecord();
        }
        for (int g : {2, 5, 7}) {
            groups_->appendStart();
            groups_->setInt64("GID", g);
            groups_->append();
        }
        for (int i = 0; i < 150; ++i) {
            items_->appendStart();
            items_->setInt64("MID", 1 + rng() % 130);
            items_->setInt64("VAL", rng() % 12);
            items_->append();
            if (rng() % 8 == 0)
                items_->deleteRecord();
        }
        for (int i = 0; i < 20; ++i) {
            notes_->appendStart();
            notes_->setInt64("VAL", rng() % 15);
            notes_->setText("TXT", names[rng() % 6]);
            notes_->append();
        }
    }

    xbtest::TempDir dir_;
    Engine engine_;
    std::unique_ptr<Table> master_, groups_, items_, notes_;
};

struct Shape {
    std::string masterTag;
    std::string query;
    std::string sort;
    bool groupsSkip;
    MatchType itemType;
    Unmatched itemUnmatched;
    bool withNotes;
};

Shape RandomShape(std::mt19937& rng) {
    const char* tags[] = {"", "NAME_TAG", "GRP_ND_TAG", "DT_TAG"};
    const char* queries[] = {"",
                             "GRP = 5",
                             "5 = GRP",
                             "GRP >= 3 .AND. GRP < 6",
                             "GRP > 6 .AND. .NOT. DELETED()",
                             "NAME = \"ab\"",
                             "NAME = \"ab\" .AND. GRP <= 4",
                             "NAME = \"abcdefghij\"",
                             ".NOT. DELETED() .AND. GRP = 2",
                             "DT >= DATETIME(2020, 6, 1) .AND. ITEMS->VAL > 3",
                             "ITEMS->VAL > 5 .OR. GRP = 1",
                             "GRP = 2 .AND. NAME = \"c\" .AND. .NOT. DELETED()"};
    const char* sorts[] = {"", "", "ITEMS->VAL", "NAME", "GRP"};
    Shape s;
    s.masterTag = tags[rng() % 4];
    s.query = queries[rng() % 12];
    s.sort = sorts[rng() % 5];
    s.groupsSkip = rng() % 2;
    s.itemType = rng() % 2 ? MatchType::Scan : MatchType::Exact;
    s.itemUnmatched = rng() % 2 ? Unmatched::Skip : Unmatched::Blank;
    s.withNotes = rng() % 2;
    return s;
}

std::string Describe(const Shape& s) {
    return "tag '" + s.masterTag + "' query '" + s.query + "' sort '" + s.sort + "' groups skip " +
           std::to_string(s.groupsSkip) + " items scan " + std::to_string(s.itemType == MatchType::Scan) +
           " skip " + std::to_string(s.itemUnmatched == Unmatched::Skip) + " notes " + std::to_string(s.withNotes);
}

TEST_P(RelationShapeTest, OptimiserSortsAndBackwardWalksAgreeWithThePlainForwardWalk) {
    std::mt19937 rng(GetParam() * 7919u);
    for (int round = 0; round < 25; ++round) {
        const Shape shape = RandomShape(rng);
        ASSERT_EQ(master_->selectTag(shape.masterTag), kSuccess);
        std::vector<Table*> slaves{groups_.get(), items_.get()};
        const auto build = [&](Relation& r) {
            RelationSlave* groups = r.createSlave(nullptr, groups_.get(), "GRP", "GID_TAG");
            groups->unmatched = shape.groupsSkip ? Unmatched::Skip : Unmatched::Blank;
            RelationSlave* items = r.createSlave(nullptr, items_.get(), "ID", "MID_TAG");
            items->type = shape.itemType;
            items->unmatched = shape.itemUnmatched;
            if (shape.withNotes) {
                RelationSlave* notes = r.createSlave(items, notes_.get(), "VAL", "NVAL_TAG");
                notes->type = MatchType::Scan;
            }
            ASSERT_EQ(r.setQuery(shape.query), kSuccess) << engine_.errorText();
            ASSERT_EQ(r.setSort(shape.sort), kSuccess) << engine_.errorText();
        };
        if (shape.withNotes)
            slaves.push_back(notes_.get());

        Relation plain(*master_);
        build(plain);
        plain.setOptimize(false);
        const std::vector<Row> expected = Rows(plain, slaves);

        Relation fast(*master_);
        build(fast);
        fast.setSortMemoryRows(1 + rng() % 16);   // small enough to spill the larger sorts
        EXPECT_EQ(Rows(fast, slaves), expected) << Describe(shape);

        // From the end back to the start, the same rows in reverse.
        std::vector<Row> back;
        int code = fast.bottom();
        for (; code == kSuccess; code = fast.skip(-1)) {
            Row row{master_->recno()};
            for (Table* t : slaves)
                row.push_back(t->recno());
            back.insert(back.begin(), row);
        }
        EXPECT_EQ(back, expected) << Describe(shape);
        if (!expected.empty()) {
            EXPECT_EQ(code, kBof) << Describe(shape);
            EXPECT_TRUE(fast.bof());
            EXPECT_EQ(master_->recno(), expected.front()[0]) << "a skip before the first row stands on it";
            // A step back from after the end lands on the last row.
            while (fast.skip(1) == kSuccess) {
            }
            ASSERT_EQ(fast.skip(-1), kSuccess);
            EXPECT_EQ(master_->recno(), expected.back()[0]);
        }
        std::uint32_t count = 0;
        EXPECT_EQ(fast.count(count), kSuccess);
        EXPECT_EQ(count, expected.size()) << Describe(shape);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RelationShapeTest, ::testing::Values(1u, 2u, 3u, 4u));

} // namespace
