// Tags whose entries carry column values: the values follow the rows through
// every kind of write, and a walk that needs only them reads no row.

#include "platform/xbase/EntryPayload.h"
#include "platform/xbase/Errors.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/tests/AssetTable.h"
#include "platform/xbase/tests/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>

namespace {

using namespace xb;
using namespace xbtest;

std::vector<FieldInfo> PhotoFields() {
    return {MakeField("ASSET_ID", 'B', 8, 0, fieldflag::kAutoId), MakeField("FILE_TP_ID", 'B'),
            MakeField("QELONLINE", 'I'), MakeField("SHOT", 'T'), MakeField("NAME", 'C', 20)};
}

const std::vector<TagInfo> kPhotoTags = {
    {"ID_TAG", "ASSET_ID", "", false},
    {"DATE_TAG", "SHOT", ".NOT. DELETED()", false, {"FILE_TP_ID", "QELONLINE"}},
    {"NAME_TAG", "UPPER(NAME)", "", false, {"SHOT"}},
};

class PayloadTest : public ::testing::Test {
protected:
    std::string path() const { return dir_.file("Photo.dbf"); }
    std::unique_ptr<Table> create() { return Table::Create(engine_, path(), PhotoFields(), kPhotoTags); }
    std::unique_ptr<Table> open() { return Table::Open(engine_, path(), &kPhotoTags); }

    static void Add(Table& t, int type, int online, DateTime shot, const std::string& name) {
        ASSERT_EQ(t.appendStart(), kSuccess);
        t.setNumber("FILE_TP_ID", type);
        t.setInt64("QELONLINE", online);
        t.setDateTime("SHOT", shot);
        t.setText("NAME", name);
        ASSERT_EQ(t.append(), kSuccess);
    }

    xbtest::TempDir dir_;
    Engine engine_;
};

// Every entry of every payload tag carries what its row holds now.
void ExpectPayloadsMatchRows(Table& t) {
    for (const auto& [name, entries] : t.tagContents()) {
        const TagDef& def = *t.tagDef(name);
        if (def.payload.empty())
            continue;
        for (const IndexEntry& e : entries) {
            ASSERT_EQ(t.selectTag(""), kSuccess);
            ASSERT_EQ(t.go(e.recno), kSuccess);
            const EntryPayload payload(def, e.payload);
            for (const FieldInfo& column : def.payload)
                ASSERT_EQ(payload.text(column.name), t.text(column.name))
                    << name << " record " << e.recno << " column " << column.name;
        }
    }
}

DateTime Day(int year, int month, int day) { return DateTime::FromCivil(year, month, day, 12); }

TEST_F(PayloadTest, EntriesCarryTheRowsValuesThroughEveryWrite) {
    auto t = create();
    for (int i = 0; i < 400; ++i)
        Add(*t, i % 4, i % 3 == 0, Day(2020 + i % 3, 1 + i % 12, 1 + i % 28), "p" + std::to_string(i * 37 % 400));
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"append", [] {}},
        {"edit of payload columns only",
         [&] {
             for (std::uint32_t r = 1; r <= 400; r += 7) {
                 ASSERT_EQ(t->go(r), kSuccess);
                 t->setNumber("FILE_TP_ID", 9);
                 t->setInt64("QELONLINE", 1 - t->int64("QELONLINE"));
                 ASSERT_EQ(t->write(), kSuccess);
             }
         }},
        {"edit of keys and payload",
         [&] {
             for (std::uint32_t r = 3; r <= 400; r += 11) {
                 ASSERT_EQ(t->go(r), kSuccess);
                 t->setDateTime("SHOT", Day(2019, 5, 1 + r % 28));
                 t->setText("NAME", "renamed" + std::to_string(r));
                 ASSERT_EQ(t->write(), kSuccess);
             }
         }},
        {"delete",
         [&] {
             for (std::uint32_t r = 2; r <= 400; r += 5) {
                 ASSERT_EQ(t->go(r), kSuccess);
                 ASSERT_EQ(t->deleteRecord(), kSuccess);
             }
         }},
        {"recall with an edit",
         [&] {
             for (std::uint32_t r = 2; r <= 400; r += 10) {
                 ASSERT_EQ(t->go(r), kSuccess);
                 t->setInt64("QELONLINE", 7);
                 ASSERT_EQ(t->recall(), kSuccess);
             }
         }},
        {"pack", [&] { ASSERT_EQ(t->pack(), kSuccess); }},
    };
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        step();
        ExpectPayloadsMatchRows(*t);
        ExpectTagsEqualARebuild(*t);
    }
}

// A change of a payload column alone rewrites the entry on disk, where another
// connection finds it.
TEST_F(PayloadTest, EditOfAPayloadColumnAloneReachesOtherConnections) {
    auto writer = create();
    Add(*writer, 1, 0, Day(2021, 3, 4), "one");
    Add(*writer, 2, 0, Day(2021, 3, 5), "two");
    Engine otherEngine;
    auto reader = Table::Open(otherEngine, path(), &kPhotoTags);
    const auto readerPayload = [&](std::uint32_t recno) {
        std::string found;
        EXPECT_EQ(reader->scanTag("DATE_TAG", "", "", [&](const IndexEntry& e) {
            if (e.recno == recno)
                found = e.payload;
        }), kSuccess);
        return EntryPayload(*reader->tagDef("DATE_TAG"), found).int64("QELONLINE");
    };
    ASSERT_EQ(readerPayload(2), 0);
    ASSERT_EQ(writer->go(2), kSuccess);
    writer->setInt64("QELONLINE", 1);
    ASSERT_EQ(writer->write(), kSuccess);
    EXPECT_EQ(readerPayload(2), 1);
    EXPECT_EQ(readerPayload(1), 0);
}

// Photos per month that are online and not of type 3: once by walking the tag
// and reading each row, once from the payload alone.
TEST_F(PayloadTest, DateCountFromThePayloadReadsNoRowAndAgreesWithTheRowWalk) {
    auto t = create();
    std::mt19937 rng(4);
    for (int i = 0; i < 3000; ++i)
        Add(*t, static_cast<int>(rng() % 5), static_cast<int>(rng() % 2),
            Day(2015 + static_cast<int>(rng() % 8), 1 + static_cast<int>(rng() % 12), 1 + static_cast<int>(rng() % 28)),
            "n" + std::to_string(i));
    for (std::uint32_t r = 1; r <= 3000; r += 13) {
        ASSERT_EQ(t->go(r), kSuccess);
        ASSERT_EQ(t->deleteRecord(), kSuccess);
    }
    const TagDef& def = *t->tagDef("DATE_TAG");
    const auto month = [](DateTime d) { return ToCivil(d).year * 100 + ToCivil(d).month; };

    std::map<int, int> fromRows;
    ASSERT_EQ(t->selectTag("DATE_TAG"), kSuccess);
    for (int code = t->top(); code == kSuccess && !t->eof(); code = t->skip()) {
        const EntryPayload current(def, t->currentPayload());
        ASSERT_EQ(current.int64("QELONLINE"), t->int64("QELONLINE"));
        if (t->int64("QELONLINE") == 0 && t->number("FILE_TP_ID") != 3)
            ++fromRows[month(t->dateTime("SHOT"))];
    }

    std::map<int, int> fromPayload;
    const std::uint64_t readsBefore = t->recordReads();
    ASSERT_EQ(t->scanTag("DATE_TAG", "", "", [&](const IndexEntry& e) {
        const EntryPayload p(def, e.payload);
        if (p.int64("QELONLINE") == 0 && p.number("FILE_TP_ID") != 3)
            ++fromPayload[month(DecodeDateTimeKey(e.key))];
    }), kSuccess);
    EXPECT_EQ(t->recordReads(), readsBefore) << "the payload walk read rows";
    EXPECT_GT(fromRows.size(), 50u);
    EXPECT_EQ(fromPayload, fromRows);
}

TEST_F(PayloadTest, PayloadOfUnknownOrMemoColumnsIsRefused) {
    const std::vector<std::vector<std::string>> bad = {{"NO_SUCH"}, {"NOTES"}, {"TAGGED", "TAGGED"}};
    for (const auto& payload : bad) {
        TempDir dir;
        const auto t = Table::Try(engine_, [&] {
            return Table::Create(engine_, dir.file("A.dbf"), AssetFields(), {{"NAME_TAG", "NAME", "", false, payload}});
        });
        EXPECT_EQ(t, nullptr) << payload.front();
        EXPECT_EQ(engine_.errorCode(), kErrIndex);
    }
    auto t = create();
    Add(*t, 1, 0, Day(2020, 1, 1), "x");
    ASSERT_EQ(t->selectTag("DATE_TAG"), kSuccess);
    ASSERT_EQ(t->top(), kSuccess);
    const EntryPayload current(*t->tagDef("DATE_TAG"), t->currentPayload());
    EXPECT_EQ(current.number("FILE_TP_ID"), 1);
    EXPECT_THROW(current.int64("NAME"), Error) << "the tag does not carry NAME";
}

// A tag declared with other payload columns than the index holds is rebuilt
// at the next open, and the entries then carry the new columns.
TEST_F(PayloadTest, ChangedPayloadDeclarationRebuildsTheIndex) {
    {
        auto t = create();
        Add(*t, 5, 1, Day(2020, 1, 1), "x");
    }
    std::vector<TagInfo> tags = kPhotoTags;
    tags[1].payload = {"NAME"};
    auto t = Table::Open(engine_, path(), &tags);
    ASSERT_EQ(t->selectTag("DATE_TAG"), kSuccess);
    ASSERT_EQ(t->top(), kSuccess);
    EXPECT_EQ(Trimmed(EntryPayload(*t->tagDef("DATE_TAG"), t->currentPayload()).text("NAME")), "x");
}

} // namespace
