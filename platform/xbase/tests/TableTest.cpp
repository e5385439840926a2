#include "platform/xbase/BTree.h"
#include "platform/xbase/DbfFile.h"
#include "platform/xbase/Errors.h"
#include "platform/xbase/FieldCodec.h"
#include "platform/xbase/IndexFile.h"
#include "platform/xbase/MemoFile.h"
#include "platform/xbase/PageCache.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/tests/AssetTable.h"
#include "platform/xbase/tests/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <tuple>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

namespace {

using namespace xb;

using namespace xbtest;

class TableTest : public ::testing::Test {
protected:
    std::string path() const { return dir_.file("Asset.dbf"); }
    std::unique_ptr<Table> create() { return Table::Create(engine_, path(), AssetFields(), kAssetTags); }
    std::unique_ptr<Table> open(OpenMode mode = OpenMode::Shared) {
        engine_.mode = mode;
        return Table::Open(engine_, path(), &kAssetTags);
    }
    xbtest::TempDir dir_;
    Engine engine_;
};

TEST_F(TableTest, AppendsNumberAndStampRowsAndKeepTagsInOrder) {
    auto t = create();
    Add(*t, 1, "beta.jpg");
    Add(*t, 1, "Alpha.jpg", 1);
    Add(*t, 2, "gamma.jpg");
    EXPECT_EQ(t->int64("ASSET_ID"), 3);
    EXPECT_FALSE(t->dateTime("TS").empty());
    EXPECT_EQ(Walk(*t, "NAME_TAG"), (std::vector<std::uint32_t>{2, 1, 3}));
    EXPECT_EQ(Walk(*t, "TAGGEDTAG"), (std::vector<std::uint32_t>{2}));
    ASSERT_EQ(t->selectTag("NAME_TAG"), kSuccess);
    EXPECT_EQ(t->seek("GAM"), kSuccess);
    EXPECT_EQ(t->recno(), 3u);
    EXPECT_EQ(t->seek("ALPHZ"), kAfter);
    EXPECT_EQ(t->recno(), 1u);
    EXPECT_EQ(t->seek("ZZZ"), kEof);
    ASSERT_EQ(t->selectTag("ID_ND_TAG"), kSuccess);
    EXPECT_EQ(t->seek("2"), kSuccess) << "numeric tags are sought by the number's text";
    EXPECT_EQ(t->text("NAME").substr(0, 9), "Alpha.jpg");
    EXPECT_EQ(t->selectTag("NO_SUCH"), kNoTag);
}

TEST_F(TableTest, DeletedRowLeavesFilteredTagsAndRecallRestoresIt) {
    auto t = create();
    for (int i = 0; i < 5; ++i)
        Add(*t, 1, "n" + std::to_string(i), 1);
    ASSERT_EQ(t->go(3), kSuccess);
    ASSERT_EQ(t->deleteRecord(), kSuccess);
    EXPECT_EQ(Walk(*t, "ID_ND_TAG"), (std::vector<std::uint32_t>{1, 2, 4, 5}));
    EXPECT_EQ(Walk(*t, "ID_TAG"), (std::vector<std::uint32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Walk(*t, "TAGGEDTAG"), (std::vector<std::uint32_t>{1, 2, 4, 5}));
    ASSERT_EQ(t->go(3), kSuccess);
    EXPECT_TRUE(t->deleted());
    ASSERT_EQ(t->recall(), kSuccess);
    EXPECT_EQ(Walk(*t, "ID_ND_TAG"), (std::vector<std::uint32_t>{1, 2, 3, 4, 5}));
}

TEST_F(TableTest, MissingOrForeignIndexIsRebuiltWithTheSameKeys) {
    std::vector<std::pair<std::string, std::vector<IndexEntry>>> before;
    {
        auto t = create();
        for (int i = 0; i < 300; ++i)
            Add(*t, i % 7, "file" + std::to_string(i * 7919 % 300), i % 3);
        t->go(10);
        t->deleteRecord();
        before = t->tagContents();
    }
    const auto same = [&](Table& t) { ExpectSameTags(t.tagContents(), before); };
    std::filesystem::remove(dir_.file("Asset.cdx"));
    same(*open());
    {
        std::FILE* f = std::fopen(dir_.file("Asset.cdx").c_str(), "wb");
        std::fputs("an index file of another program", f);
        std::fclose(f);
    }
    same(*open());
    // A sound index of an older version, whose pages this version would misread:
    // leaves without payload, or with whole keys.
    const auto version = [&] {
        File cdx = File::Open(dir_.file("Asset.cdx"), File::Access::ReadWrite);
        std::vector<char> header(kPageSize);
        cdx.readExact(header.data(), header.size(), 0);
        return std::pair{std::move(cdx), std::move(header)};
    };
    for (std::uint32_t older = 1; older < IndexFile::kFormatVersion; ++older) {
        {
            auto [cdx, header] = version();
            std::memcpy(&header[8], &older, sizeof older);
            const auto crc = static_cast<std::uint32_t>(
                ::crc32(0, reinterpret_cast<const Bytef*>(header.data() + 4), static_cast<uInt>(kPageSize - 4)));
            std::memcpy(header.data(), &crc, sizeof crc);
            cdx.writeExact(header.data(), header.size(), 0);
            PageCache::Instance().dropFile(cdx.id());
        }
        same(*open());
        std::uint32_t now = 0;
        std::memcpy(&now, &version().second[8], sizeof now);
        EXPECT_EQ(now, IndexFile::kFormatVersion) << "the index of version " << older << " was not replaced";
    }
}

TEST_F(TableTest, TagsEqualARebuildAfterRandomWork) {
    auto t = create();
    std::mt19937 rng(3);
    for (int op = 0; op < 2000; ++op) {
        const unsigned what = rng() % 10;
        if (what < 5 || t->recordCount() == 0) {
            Add(*t, rng() % 20, "n" + std::to_string(rng() % 100), static_cast<int>(rng() % 3));
        } else {
            ASSERT_EQ(t->go(1 + rng() % t->recordCount()), kSuccess);
            if (what < 7)
                t->setText("NAME", "e" + std::to_string(rng() % 100));
            else if (what < 8)
                t->setInt64("TAGGED", rng() % 3);
            ASSERT_EQ(what == 8 ? t->deleteRecord() : what == 9 ? t->recall() : t->write(), kSuccess);
        }
    }
    ExpectTagsEqualARebuild(*t);
}

// Many runs per tag, a unique tag added over duplicate names (the first record
// with a name keeps it, though its duplicates fall in other runs), and deleted
// rows that filters leave out: the merged build equals the one in memory.
TEST_F(TableTest, IndexBuildAboveTheMemoryLimitEqualsOneInMemory) {
    auto t = create();
    for (int i = 0; i < 3000; ++i)
        Add(*t, i % 13, "n" + std::to_string(i * 7 % 500), i % 3);
    for (std::uint32_t r = 5; r <= 3000; r += 9) {
        ASSERT_EQ(t->go(r), kSuccess);
        ASSERT_EQ(t->deleteRecord(), kSuccess);
    }
    std::vector<TagInfo> tags = kAssetTags;
    tags.push_back({"NAME_U", "NAME", "", true});
    engine_.indexBuildMemoryKeys = 300;   // 60 keys a tag: 50 runs each
    ASSERT_EQ(t->restructure(AssetFields(), tags), kSuccess);
    const TagContents merged = t->tagContents();
    engine_.indexBuildMemoryKeys = Engine{}.indexBuildMemoryKeys;
    ASSERT_EQ(t->reindex(), kSuccess);
    ExpectSameTags(merged, t->tagContents());
    const std::vector<std::uint32_t> unique = Walk(*t, "NAME_U");
    EXPECT_EQ(unique.size(), 500u);
    EXPECT_LE(*std::max_element(unique.begin(), unique.end()), 500u) << "the first record with a name keeps it";
}

// The getters never throw: a damaged memo, a column whose type byte was changed
// or one that does not exist give the empty value and leave the code in the engine.
TEST_F(TableTest, GettersOfDamagedOrUnknownColumnsLeaveACodeInsteadOfThrowing) {
    {
        auto t = Table::Create(engine_, path(),
                               {MakeField("ID", 'B', 8, 0, fieldflag::kAutoId), MakeField("COUNT", 'I'),
                                MakeField("NOTES", 'M')},
                               {});
        ASSERT_EQ(t->appendStart(), kSuccess);
        t->setInt64("COUNT", 7);
        t->setMemo("NOTES", "a note");
        ASSERT_EQ(t->append(), kSuccess);
    }
    {
        DbfFile dbf(File::Open(path(), File::Access::ReadWrite));
        std::vector<char> row(dbf.header().recordLength);
        dbf.read(1, row.data());
        const std::uint32_t block = codec::GetMemoBlock(dbf.header().fields[2], row.data());
        dbf.file().writeExact("M", 1, 32 + 32 * 1 + 11);   // COUNT's type byte: a memo now
        File fpt = File::Open(dir_.file("Asset.fpt"), File::Access::ReadWrite);
        const char huge[4] = {'\x7f', '\x7f', '\x7f', '\x7f'};
        fpt.writeExact(huge, sizeof huge, std::uint64_t(block) * MemoFile::kBlockSize + 4);
    }
    auto t = Table::Open(engine_, path());
    ASSERT_EQ(t->go(1), kSuccess);
    struct Case {
        const char* what;
        std::function<bool(const Table&)> isEmpty;
        int code;
    };
    const Case cases[] = {
        {"damaged memo length", [](const Table& r) { return r.memo("NOTES").empty(); }, kErrMemo},
        {"number from a changed type", [](const Table& r) { return r.int64("COUNT") == 0; }, kErrField},
        {"no such column", [](const Table& r) { return r.text("NO_SUCH").empty(); }, kErrField},
        {"no such date column", [](const Table& r) { return r.dateTime("NO_SUCH").empty(); }, kErrField},
        {"sound column", [](const Table& r) { return r.number("ID") == 0; }, kSuccess},
    };
    for (const Case& c : cases) {
        engine_.clearError();
        bool empty = false;
        EXPECT_NO_THROW(empty = c.isEmpty(*t)) << c.what;
        EXPECT_EQ(empty, c.code != kSuccess) << c.what;
        EXPECT_EQ(engine_.errorCode(), c.code) << c.what;
    }
}

// IDs live in doubles: one beyond 2^53 given through the 64-bit setter would
// be rounded to a neighbour, another row's ID, so it is refused.
TEST_F(TableTest, GivenIdBeyondWhatTheColumnHoldsExactlyIsRefused) {
    auto t = create();
    t->storeGivenIds(true);
    ASSERT_EQ(t->appendStart(), kSuccess);
    ASSERT_EQ(t->setInt64("ASSET_ID", 1LL << 53), kSuccess);
    ASSERT_EQ(t->append(), kSuccess);
    ASSERT_EQ(t->appendStart(), kSuccess);
    for (const std::int64_t id : {std::int64_t(1LL << 53) + 1, std::int64_t(1LL << 53) + 2, INT64_MAX})
        EXPECT_EQ(t->setInt64("ASSET_ID", id), kErrField) << id;
    ASSERT_EQ(t->setInt64("ASSET_ID", 7), kSuccess);
    ASSERT_EQ(t->append(), kSuccess);
    ASSERT_EQ(t->selectTag("ID_TAG"), kSuccess);
    std::vector<std::int64_t> ids;
    for (int code = t->top(); code == kSuccess && !t->eof(); code = t->skip())
        ids.push_back(t->int64("ASSET_ID"));
    EXPECT_EQ(ids, (std::vector<std::int64_t>{7, 1LL << 53}));
}

TEST_F(TableTest, ReadOnlyOpenRefusesEveryWrite) {
    create()->appendStart();
    auto t = open(OpenMode::ReadOnly);
    ASSERT_EQ(t->top(), kSuccess);
    EXPECT_EQ(t->setText("NAME", "x"), kErrReadOnly);
    EXPECT_EQ(t->appendStart(), kErrReadOnly);
    EXPECT_EQ(t->deleteRecord(), kErrReadOnly);
    EXPECT_EQ(t->lockRecord(1), kErrReadOnly);
    EXPECT_EQ(engine_.errorCode(), kErrReadOnly);
    EXPECT_FALSE(engine_.errorText().empty());
}

TEST_F(TableTest, ExclusiveOpenShutsOutOthersInThisAndOtherProcesses) {
    create();
    auto shared1 = open(OpenMode::Shared);
    auto shared2 = open(OpenMode::Shared);
    EXPECT_NE(shared2, nullptr);
    engine_.mode = OpenMode::Exclusive;
    EXPECT_EQ(Table::Try(engine_, [&] { return Table::Open(engine_, path(), &kAssetTags); }), nullptr);
    EXPECT_EQ(engine_.errorCode(), kErrBusy);
    shared1.reset();
    shared2.reset();
    auto exclusive = open(OpenMode::Exclusive);
    const pid_t pid = ::fork();
    if (pid == 0) {
        Engine other;
        const auto t = Table::Try(other, [&] { return Table::Open(other, path(), &kAssetTags); });
        ::_exit(t == nullptr && other.errorCode() == kErrBusy ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(TableTest, RecordLockOfOneConnectionMakesAnotherWaitThenFail) {
    create();
    auto a = open(), b = open();
    Add(*a, 1, "x");
    engine_.lockWaitMs = 100;
    ASSERT_EQ(a->lockRecord(1), kSuccess);
    ASSERT_EQ(b->go(1), kSuccess);
    b->setText("NAME", "changed");
    EXPECT_EQ(b->write(), kLocked);
    a->unlock();
    EXPECT_EQ(b->write(), kSuccess);
    EXPECT_EQ(a->go(1), kSuccess);
    EXPECT_EQ(a->text("NAME").substr(0, 7), "changed");
}

// The entries of every tag as the index file holds them, read without a table
// so that nothing is rebuilt; nothing when the file is seen as damaged.
std::optional<TagContents> StoredTags(const std::string& cdx) {
    try {
        IndexFile index(File::Open(cdx, File::Access::ReadOnly));
        TagContents out;
        for (std::size_t i = 0; i < index.tags().size(); ++i)
            out.emplace_back(index.tags()[i].name, BTree(index, i).all());
        return out;
    } catch (const Error& e) {
        if (e.code() != kErrIndex)
            throw;
        return std::nullopt;
    }
}

// The records whose entries differ between two sets of the same tags.
std::set<std::uint32_t> RowsWhoseEntriesDiffer(const TagContents& a, const TagContents& b) {
    using Entry = std::tuple<std::string, std::uint32_t, std::string>;
    const auto entries = [](const std::vector<IndexEntry>& tag) {
        std::set<Entry> out;
        for (const IndexEntry& e : tag)
            out.emplace(e.key, e.recno, e.payload);
        return out;
    };
    std::set<std::uint32_t> rows;
    EXPECT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        EXPECT_EQ(a[i].first, b[i].first);
        std::vector<Entry> differ;
        const std::set<Entry> x = entries(a[i].second), y = entries(b[i].second);
        std::set_symmetric_difference(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(differ));
        for (const Entry& e : differ)
            rows.insert(std::get<1>(e));
    }
    return rows;
}

// A child appends and edits until it is killed at a random moment. After every
// kill, before anything can rebuild the index, the tags as the dead writer left
// them must match the rows but for the one row it was writing (rows reach the
// disk before their entries), or the index must be seen as damaged; and every
// record it reported as written must be there.
TEST_F(TableTest, KilledWriterLosesNoAcknowledgedRecord) {
    create();
    std::map<std::int64_t, std::string> acknowledged;
    std::mt19937 rng(8);
    int compared = 0;
    for (int round = 0; round < 100; ++round) {
        int pipeFd[2];
        ASSERT_EQ(::pipe(pipeFd), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipeFd[0]);
            Engine engine;
            auto t = Table::Open(engine, path(), &kAssetTags);
            for (int i = 0;; ++i) {
                const std::string name = "r" + std::to_string(round) + "_" + std::to_string(i);
                t->appendStart();
                t->setText("NAME", name);
                if (t->append() != kSuccess)
                    ::_exit(3);
                const std::int64_t id = t->int64("ASSET_ID");
                std::string line = std::to_string(id) + " " + name + "\n";
                ::write(pipeFd[1], line.data(), line.size());
                if (i % 3 == 0 && t->go(1 + static_cast<std::uint32_t>(i) % t->recordCount()) == kSuccess) {
                    t->setInt64("TAGGED", i % 2);
                    t->write();
                }
            }
        }
        ::close(pipeFd[1]);
        // Each round kills a writer that has got going, however loaded the machine.
        std::string data;
        char buf[4096];
        for (ssize_t n; data.find('\n') == std::string::npos && (n = ::read(pipeFd[0], buf, sizeof buf)) > 0;)
            data.append(buf, static_cast<std::size_t>(n));
        ::usleep(2000 + rng() % 30000);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        for (ssize_t n; (n = ::read(pipeFd[0], buf, sizeof buf)) > 0;)
            data.append(buf, static_cast<std::size_t>(n));
        ::close(pipeFd[0]);
        for (std::size_t at = 0, nl; (nl = data.find('\n', at)) != std::string::npos; at = nl + 1) {
            const std::string line = data.substr(at, nl - at);
            const auto space = line.find(' ');
            acknowledged[std::stoll(line.substr(0, space))] = line.substr(space + 1);
        }
        // Copies of the files as the kill left them: one with the index, read as
        // it stands, one without, whose open builds the tags from the rows. No
        // copy is removed before the end, so no file here takes an inode (and
        // cached pages) of another.
        const std::string left = dir_.file("left" + std::to_string(round));
        const std::string rows = dir_.file("rows" + std::to_string(round));
        std::filesystem::create_directory(left);
        std::filesystem::create_directory(rows);
        for (const char* name : {"Asset.dbf", "Asset.fpt", "Asset.cdx"})
            std::filesystem::copy_file(dir_.file(name), left + "/" + name);
        for (const char* name : {"Asset.dbf", "Asset.fpt"})
            std::filesystem::copy_file(dir_.file(name), rows + "/" + name);
        Engine engine;
        engine.mode = OpenMode::Exclusive;
        auto t = Table::Try(engine, [&] { return Table::Open(engine, rows + "/Asset.dbf", &kAssetTags); });
        ASSERT_NE(t, nullptr) << engine.errorText();
        if (const auto stored = StoredTags(left + "/Asset.cdx")) {
            ++compared;
            EXPECT_LE(RowsWhoseEntriesDiffer(*stored, t->tagContents()).size(), 1u) << "round " << round;
        }
        ASSERT_EQ(t->selectTag("ID_TAG"), kSuccess);
        for (const auto& [id, name] : acknowledged) {
            ASSERT_EQ(t->seek(std::to_string(id)), kSuccess) << "ID " << id << " lost in round " << round;
            ASSERT_EQ(t->text("NAME").substr(0, name.size()), name);
        }
    }
    EXPECT_GT(acknowledged.size(), 100u);
    // A kill inside a commit's page writes is seen as damage; many kills land elsewhere.
    EXPECT_GT(compared, 10) << "kills that left an index to compare";
}

} // namespace
