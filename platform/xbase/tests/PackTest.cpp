// Rewrites of a whole table: pack, zap, and the swap that puts new files in place.

#include "platform/xbase/FileSwap.h"
#include "platform/xbase/tests/AssetTable.h"
#include "platform/xbase/tests/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

using namespace xb;
using namespace xbtest;

struct Row {
    std::string name;
    std::string notes;
    std::int64_t stamp;
};

class PackTest : public ::testing::Test {
protected:
    std::string path() const { return dir_.file("Asset.dbf"); }
    std::unique_ptr<Table> open() { return Table::Try(engine_, [&] { return Table::Open(engine_, path(), &kAssetTags); }); }
    // 600 rows, every third deleted, memos on every other one.
    std::map<std::int64_t, Row> fill(Table& t) {
        std::map<std::int64_t, Row> live;
        for (int i = 1; i <= 600; ++i) {
            Add(t, i % 7, "file" + std::to_string(i));
            if (i % 2 == 0) {
                EXPECT_EQ(t.setMemo("NOTES", std::string(100 + i, static_cast<char>('a' + i % 26))), kSuccess);
                EXPECT_EQ(t.write(), kSuccess);
            }
            if (i % 3 == 0)
                EXPECT_EQ(t.deleteRecord(), kSuccess);
            else
                live[t.int64("ASSET_ID")] = {Trimmed(t.text("NAME")), t.memo("NOTES"), t.dateTime("TS").totalMs()};
        }
        return live;
    }
    static void ExpectRows(Table& t, const std::map<std::int64_t, Row>& rows) {
        ASSERT_EQ(t.recordCount(), rows.size());
        ASSERT_EQ(t.selectTag("ID_TAG"), kSuccess);
        for (const auto& [id, row] : rows) {
            ASSERT_EQ(t.seek(std::to_string(id)), kSuccess) << "ID " << id;
            EXPECT_EQ(Trimmed(t.text("NAME")), row.name);
            EXPECT_EQ(t.memo("NOTES"), row.notes);
            EXPECT_EQ(t.dateTime("TS").totalMs(), row.stamp) << "a rewrite is no change of the row";
        }
    }

    xbtest::TempDir dir_;
    Engine engine_;
};

TEST_F(PackTest, PackRemovesDeletedRowsAndTheirMemosAndKeepsTheRest) {
    auto t = Table::Create(engine_, path(), AssetFields(), kAssetTags);
    const auto live = fill(*t);
    const auto memoBefore = std::filesystem::file_size(dir_.file("Asset.fpt"));
    ASSERT_EQ(t->pack(), kSuccess) << engine_.errorText();
    ExpectRows(*t, live);
    EXPECT_LT(std::filesystem::file_size(dir_.file("Asset.fpt")), memoBefore);
    ExpectTagsEqualARebuild(*t);
    Add(*t, 1, "after");
    EXPECT_EQ(t->int64("ASSET_ID"), 601) << "IDs of removed rows are never given again";
    t.reset();
    auto again = open();
    ASSERT_NE(again, nullptr) << engine_.errorText();
    EXPECT_EQ(again->recordCount(), live.size() + 1);
    EXPECT_FALSE(std::filesystem::exists(dir_.file("Asset.dbf.swap")));
}

TEST_F(PackTest, ZapRemovesEveryRowAndIdsGoOn) {
    auto t = Table::Create(engine_, path(), AssetFields(), kAssetTags);
    fill(*t);
    ASSERT_EQ(t->zap(), kSuccess) << engine_.errorText();
    EXPECT_EQ(t->recordCount(), 0u);
    EXPECT_TRUE(Walk(*t, "ID_TAG").empty());
    Add(*t, 1, "first again");
    EXPECT_EQ(t->int64("ASSET_ID"), 601);
    EXPECT_EQ(Walk(*t, "NAME_TAG"), (std::vector<std::uint32_t>{1}));
}

TEST_F(PackTest, RewritesNeedTheTableToThemselves) {
    Table::Create(engine_, path(), AssetFields(), kAssetTags);
    engine_.lockWaitMs = 50;
    auto a = open(), b = open();
    ASSERT_TRUE(a && b);
    Add(*a, 1, "x");
    a->deleteRecord();
    EXPECT_EQ(a->pack(), kLocked);
    EXPECT_EQ(a->zap(), kLocked);
    EXPECT_EQ(b->recordCount(), 1u);
    b.reset();
    EXPECT_EQ(a->pack(), kSuccess) << engine_.errorText();
    EXPECT_EQ(a->recordCount(), 0u);
}

TEST_F(PackTest, FailedPackLeavesTheOriginalTableUsable) {
    auto t = Table::Create(engine_, path(), AssetFields(), kAssetTags);
    const auto all = fill(*t);
    std::filesystem::create_directory(dir_.file("Asset.fpt.new"));   // the new memo file cannot be made
    EXPECT_LT(t->pack(), 0);
    EXPECT_FALSE(engine_.errorText().empty());
    EXPECT_EQ(t->recordCount(), 600u);
    Add(*t, 1, "still writable");
    ExpectTagsEqualARebuild(*t);
    t.reset();
    auto again = open();
    ASSERT_NE(again, nullptr) << engine_.errorText();
    EXPECT_EQ(again->recordCount(), 601u);
}

TEST_F(PackTest, MemoCompactionKeepsEveryReachableMemoAndShrinksTheFile) {
    auto t = Table::Create(engine_, path(), AssetFields(), kAssetTags);
    const auto live = fill(*t);
    // Replaced memos leave their old blocks unreachable.
    std::map<std::int64_t, Row> rows = live;
    for (auto& [id, row] : rows) {
        if (id % 4 != 0)
            continue;
        ASSERT_EQ(t->selectTag("ID_TAG"), kSuccess);
        ASSERT_EQ(t->seek(std::to_string(id)), kSuccess);
        row.notes = "short " + std::to_string(id);
        ASSERT_EQ(t->setMemo("NOTES", row.notes), kSuccess);
        ASSERT_EQ(t->write(), kSuccess);
        row.stamp = t->dateTime("TS").totalMs();
    }
    ASSERT_EQ(t->go(3), kSuccess);
    const std::string deletedMemo = t->memo("NOTES");
    const auto before = std::filesystem::file_size(dir_.file("Asset.fpt"));
    ASSERT_EQ(t->compactMemo(), kSuccess) << engine_.errorText();
    EXPECT_LT(std::filesystem::file_size(dir_.file("Asset.fpt")), before);
    EXPECT_EQ(t->recordCount(), 600u) << "deleted rows stay until a pack";
    ASSERT_EQ(t->go(3), kSuccess);
    EXPECT_TRUE(t->deleted());
    EXPECT_EQ(t->memo("NOTES"), deletedMemo);
    ExpectTagsEqualARebuild(*t);
    t.reset();
    auto again = open();
    ASSERT_NE(again, nullptr) << engine_.errorText();
    ASSERT_EQ(again->pack(), kSuccess);
    ExpectRows(*again, rows);
}

std::vector<FieldInfo> WiderAssetFields() {
    auto fields = AssetFields();
    fields.erase(fields.begin() + 3);   // TAGGED goes
    fields.push_back(MakeField("CAPTION", 'C', 20));
    fields.push_back(MakeField("RATING", 'I'));
    fields.push_back(MakeField("THUMB", 'X'));
    return fields;
}

const std::vector<TagInfo> kWiderTags = {
    {"ID_TAG", "ASSET_ID", "", false},
    {"ID_ND_TAG", "ASSET_ID", ".NOT. DELETED()", false},
    {"NAME_TAG", "LEFT(UPPER(NAME), 60)", "", false},
    {"RATING_TAG", "RATING", ".NOT. DELETED()", false},
};

TEST_F(PackTest, RestructureAddsAndDropsColumnsAndTagsAndKeepsAllData) {
    auto t = Table::Create(engine_, path(), AssetFields(), kAssetTags);
    const auto live = fill(*t);
    ASSERT_EQ(t->restructure(WiderAssetFields(), kWiderTags), kSuccess) << engine_.errorText();
    EXPECT_EQ(t->recordCount(), 600u);
    EXPECT_EQ(t->fieldIndex("TAGGED"), -1);
    EXPECT_EQ(t->selectTag("TAGGEDTAG"), kNoTag);
    std::map<std::int64_t, Row> rows = live;
    ASSERT_EQ(t->go(1), kSuccess);
    EXPECT_EQ(t->text("CAPTION"), std::string(20, ' '));
    EXPECT_EQ(t->int64("RATING"), 0);
    ASSERT_EQ(t->setInt64("RATING", 5), kSuccess);
    ASSERT_EQ(t->setMemo("THUMB", std::string("\0\1\2", 3)), kSuccess);
    ASSERT_EQ(t->write(), kSuccess);
    rows[1].stamp = t->dateTime("TS").totalMs();
    EXPECT_EQ(Walk(*t, "RATING_TAG").back(), 1u);
    ExpectTagsEqualARebuild(*t);
    Add(*t, 2, "after");
    EXPECT_EQ(t->int64("ASSET_ID"), 601) << "numbering goes on";
    t->go(601);
    t->deleteRecord();
    t.reset();
    // The new tags are the declared ones from now on.
    auto again = Table::Try(engine_, [&] { return Table::Open(engine_, path(), &kWiderTags); });
    ASSERT_NE(again, nullptr) << engine_.errorText();
    ASSERT_EQ(again->go(1), kSuccess);
    EXPECT_EQ(again->memo("THUMB"), std::string("\0\1\2", 3));
    ASSERT_EQ(again->pack(), kSuccess);
    ExpectRows(*again, rows);
}

// Each blocked path makes the restructure fail at another stage: before any
// new file, after the new table, after the new memo file.
TEST_F(PackTest, FailedRestructureLeavesTheOriginalTableUsable) {
    for (const char* blocked : {"Asset.dbf.new", "Asset.fpt.new", "Asset.cdx.new"}) {
        TempDir dir;
        const std::string file = dir.file("Asset.dbf");
        auto t = Table::Create(engine_, file, AssetFields(), kAssetTags);
        const auto live = fill(*t);
        std::filesystem::create_directory(dir.file(blocked));
        EXPECT_LT(t->restructure(WiderAssetFields(), kWiderTags), 0) << blocked;
        EXPECT_EQ(t->fieldIndex("TAGGED"), 3) << blocked;
        EXPECT_EQ(Walk(*t, "ID_ND_TAG").size(), 400u) << blocked;
        Add(*t, 1, "still writable", 1);
        std::filesystem::remove(dir.file(blocked));
        ExpectTagsEqualARebuild(*t);
        t.reset();
        auto again = Table::Try(engine_, [&] { return Table::Open(engine_, file, &kAssetTags); });
        ASSERT_NE(again, nullptr) << blocked << ": " << engine_.errorText();
        EXPECT_EQ(again->recordCount(), 601u);
        ASSERT_EQ(again->pack(), kSuccess) << blocked << ": " << engine_.errorText();
        EXPECT_EQ(again->recordCount(), live.size() + 1);
    }
}

// A rewrite interrupted after its journal was written, with the memo file
// already in place and the table not yet: the next open finishes it, so new
// record pointers never meet old memo blocks.
TEST_F(PackTest, InterruptedSwapIsFinishedByTheNextOpen) {
    std::map<std::int64_t, Row> rows;
    std::filesystem::create_directory(dir_.file("new"));
    {
        Table::Create(engine_, path(), AssetFields(), kAssetTags);
        auto fresh = Table::Create(engine_, dir_.file("new/Asset.dbf"), AssetFields(), kAssetTags);
        rows = fill(*fresh);
    }
    const FileMoves moves = {{dir_.file("new/Asset.fpt"), dir_.file("Asset.fpt")},
                             {dir_.file("new/Asset.cdx"), dir_.file("Asset.cdx")},
                             {dir_.file("new/Asset.dbf"), path()}};
    {
        std::FILE* journal = std::fopen(path().append(".swap").c_str(), "w");
        for (const auto& [from, to] : moves)
            std::fprintf(journal, "%s\t%s\n", from.c_str(), to.c_str());
        std::fclose(journal);
    }
    std::filesystem::rename(moves[0].first, moves[0].second);
    auto t = open();
    ASSERT_NE(t, nullptr) << engine_.errorText();
    EXPECT_FALSE(std::filesystem::exists(path() + ".swap"));
    ASSERT_EQ(t->recordCount(), 600u);
    ASSERT_EQ(t->selectTag("ID_TAG"), kSuccess);
    for (const auto& [id, row] : rows) {
        ASSERT_EQ(t->seek(std::to_string(id)), kSuccess);
        EXPECT_EQ(t->memo("NOTES"), row.notes);
    }
}

} // namespace
