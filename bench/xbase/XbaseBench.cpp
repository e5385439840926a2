// Look-ups, walks and appends on an asset-shaped table of a million rows, each
// beside SQLite holding the same rows with equivalent indexes (WAL, same
// durability: no sync per statement), so the ratio can be read from one run.
// Both sides are loaded first and indexed afterwards, as a bulk load would.

#include "platform/xbase/EntryPayload.h"
#include "platform/xbase/Errors.h"
#include "platform/xbase/Relation.h"
#include "platform/xbase/Table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

namespace {

using namespace xb;

constexpr int kRows = 1'000'000;
constexpr int kFolders = 1'000;   // 1,000 rows each
constexpr int kDays = 3'650;      // ten years of shooting dates
constexpr int kFileTypes = 5;
constexpr int kSkippedType = 3;   // the date counts leave this file type out, and offline files

const std::vector<TagInfo> kTags = {
    {"ID_ND_TAG", "ASSET_ID", ".NOT. DELETED()", false},
    {"F_ID_TAG", "FOLDER_ID", ".NOT. DELETED()", false},
    {"FN_TAG", "STR(FOLDER_ID, 12) + LEFT(UPPER(NAME), 60)", ".NOT. DELETED()", false},
    {"NAME_TAG", "LEFT(UPPER(NAME), 60)", ".NOT. DELETED()", false},
    {"DATE_TAG", "SHOT", ".NOT. DELETED()", false},
    {"DATE_P_TAG", "SHOT", ".NOT. DELETED()", false, {"FILE_TP_ID", "QELONLINE"}},
};

constexpr const char* kSqliteSchema =
    "CREATE TABLE asset(asset_id INTEGER PRIMARY KEY, folder_id INTEGER, name TEXT, tagged INTEGER, ts INTEGER,"
    " file_tp_id INTEGER, qelonline INTEGER, shot REAL);";
// The second date index covers the date counts' columns, as the payload tag does.
constexpr const char* kSqliteIndexes =
    "CREATE INDEX f_id ON asset(folder_id); CREATE INDEX fn ON asset(folder_id, upper(name));"
    "CREATE INDEX name ON asset(upper(name)); CREATE INDEX shot ON asset(shot);"
    "CREATE INDEX shot_p ON asset(shot, file_tp_id, qelonline);";

std::vector<FieldInfo> Fields() {
    return {MakeField("ASSET_ID", 'B', 8, 0, fieldflag::kAutoId), MakeField("FOLDER_ID", 'B'),
            MakeField("NAME", 'C', 60), MakeField("TAGGED", 'I'), MakeField("TS", 'T', 8, 0, fieldflag::kAutoStamp),
            MakeField("FILE_TP_ID", 'B'), MakeField("QELONLINE", 'I'), MakeField("SHOT", 'T')};
}

std::string NameOf(int i) { return "IMG_" + std::to_string(i * 7919 % kRows) + ".JPG"; }
int FileTypeOf(int i) { return i % kFileTypes; }
int OnlineOf(int i) { return i % 7 == 0 ? 1 : 0; }
DateTime ShotOf(int i) {
    return DateTime{DateTime::FromCivil(2015, 1, 1).day + static_cast<std::int32_t>(std::int64_t(i) * 7919 % kDays),
                    (i % 86'400) * 1000};
}
// The same instant as SQLite's date functions take it.
double JulianDayOf(int i) {
    const DateTime d = ShotOf(i);
    return d.day - 0.5 + d.ms / 86'400'000.0;
}

class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "xbase-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string text = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(text);
    }
}

// SQLite's side of Fixture::append: adds the row of number i, whose ID is
// the next rowid.
class SqliteAppender {
public:
    explicit SqliteAppender(sqlite3* db) {
        sqlite3_prepare_v2(db,
                           "INSERT INTO asset(folder_id, name, tagged, ts, file_tp_id, qelonline, shot)"
                           " VALUES(?, ?, 0, 0, ?, ?, ?)",
                           -1, &insert_, nullptr);
    }
    ~SqliteAppender() { sqlite3_finalize(insert_); }
    SqliteAppender(const SqliteAppender&) = delete;
    SqliteAppender& operator=(const SqliteAppender&) = delete;

    void add(int i) {
        sqlite3_bind_int64(insert_, 1, i % kFolders);
        const std::string name = NameOf(i);
        sqlite3_bind_text(insert_, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert_, 3, FileTypeOf(i));
        sqlite3_bind_int64(insert_, 4, OnlineOf(i));
        sqlite3_bind_double(insert_, 5, JulianDayOf(i));
        sqlite3_step(insert_);
        sqlite3_reset(insert_);
    }

private:
    sqlite3_stmt* insert_ = nullptr;
};

struct Fixture {
    Folder folder;
    Engine engine;
    std::unique_ptr<Table> table;
    sqlite3* db = nullptr;

    Fixture() {
        engine.mode = OpenMode::Exclusive;
        {
            // Rows first; the open that declares the tags builds them bottom-up.
            auto t = Table::Create(engine, folder.file("Asset.dbf"), Fields(), {});
            for (int i = 0; i < kRows; ++i)
                append(*t, i);
        }
        Table::Open(engine, folder.file("Asset.dbf"), &kTags);
        engine.mode = OpenMode::Shared;
        table = Table::Open(engine, folder.file("Asset.dbf"), &kTags);

        sqlite3_open(folder.file("asset.db").c_str(), &db);
        Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF;");
        Exec(db, kSqliteSchema);
        Exec(db, "BEGIN;");
        {
            SqliteAppender appender(db);
            for (int i = 0; i < kRows; ++i)
                appender.add(i);
        }
        Exec(db, "COMMIT;");
        Exec(db, kSqliteIndexes);
    }
    ~Fixture() { sqlite3_close(db); }

    static void append(Table& t, int i) {
        t.appendStart();
        t.setInt64("FOLDER_ID", i % kFolders);
        t.setText("NAME", NameOf(i));
        t.setNumber("FILE_TP_ID", FileTypeOf(i));
        t.setInt64("QELONLINE", OnlineOf(i));
        t.setDateTime("SHOT", ShotOf(i));
        t.append();
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void XbaseSeekById(benchmark::State& state) {
    Table& t = *Shared().table;
    t.selectTag("ID_ND_TAG");
    std::mt19937 rng(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(t.seek(std::to_string(1 + rng() % kRows)));
}
BENCHMARK(XbaseSeekById);

void SqliteSeekById(benchmark::State& state) {
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(Shared().db, "SELECT * FROM asset WHERE asset_id = ?", -1, &q, nullptr);
    std::mt19937 rng(1);
    for (auto _ : state) {
        sqlite3_bind_int64(q, 1, 1 + rng() % kRows);
        benchmark::DoNotOptimize(sqlite3_step(q));
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
}
BENCHMARK(SqliteSeekById);

void XbaseSeekByFolderAndName(benchmark::State& state) {
    Table& t = *Shared().table;
    t.selectTag("FN_TAG");
    std::mt19937 rng(2);
    char folder[16];
    for (auto _ : state) {
        const int i = static_cast<int>(rng() % kRows);
        std::snprintf(folder, sizeof folder, "%12d", i % kFolders);
        std::string key = folder + NameOf(i);
        for (char& c : key)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        benchmark::DoNotOptimize(t.seek(key));
    }
}
BENCHMARK(XbaseSeekByFolderAndName);

void SqliteSeekByFolderAndName(benchmark::State& state) {
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(Shared().db, "SELECT * FROM asset WHERE folder_id = ? AND upper(name) = ?", -1, &q, nullptr);
    std::mt19937 rng(2);
    for (auto _ : state) {
        const int i = static_cast<int>(rng() % kRows);
        std::string name = NameOf(i);
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        sqlite3_bind_int64(q, 1, i % kFolders);
        sqlite3_bind_text(q, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        benchmark::DoNotOptimize(sqlite3_step(q));
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
}
BENCHMARK(SqliteSeekByFolderAndName);

// The rows of one folder, full records, in tag order.
void XbaseListFolder(benchmark::State& state) {
    Table& t = *Shared().table;
    t.selectTag("F_ID_TAG");
    std::mt19937 rng(3);
    for (auto _ : state) {
        const std::string folder = std::to_string(rng() % kFolders);
        int rows = 0;
        for (int code = t.seek(folder); code == kSuccess; code = t.seekNext(folder))
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(XbaseListFolder)->Unit(benchmark::kMillisecond);

// Steps a prepared statement to its end and readies it for the next run.
int CountRows(sqlite3_stmt* q) {
    int rows = 0;
    while (sqlite3_step(q) == SQLITE_ROW)
        ++rows;
    sqlite3_reset(q);
    return rows;
}

void SqliteListFolder(benchmark::State& state) {
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(Shared().db, "SELECT * FROM asset WHERE folder_id = ?", -1, &q, nullptr);
    std::mt19937 rng(3);
    for (auto _ : state) {
        sqlite3_bind_int64(q, 1, rng() % kFolders);
        benchmark::DoNotOptimize(CountRows(q));
    }
    sqlite3_finalize(q);
}
BENCHMARK(SqliteListFolder)->Unit(benchmark::kMillisecond);

// Assets of 10 folders (10,000 rows) through a relation restricted by a table
// of folder IDs, walked in record order: with the optimiser the folder tag
// drives the walk, without it every row of the table is visited.
void XbaseFolderRestrictedSearch(benchmark::State& state) {
    Fixture& f = Shared();
    auto folders = Table::CreateTemp(f.engine, {MakeField("TEMPID", 'B')}, {{"TEMPID_TAG", "TEMPID", "", false}});
    for (int i = 0; i < 10; ++i) {
        folders->appendStart();
        folders->setInt64("TEMPID", i * 17);
        folders->append();
    }
    f.table->selectTag("");
    Relation r(*f.table);
    r.createSlave(nullptr, folders.get(), "FOLDER_ID", "TEMPID_TAG")->unmatched = Unmatched::Skip;
    r.setQuery(".NOT. DELETED()");
    r.setOptimize(state.range(0) != 0);
    for (auto _ : state) {
        int rows = 0;
        for (int code = r.top(); code == kSuccess; code = r.skip(1))
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
    state.SetLabel(state.range(0) ? "optimised" : "plain walk");
}
BENCHMARK(XbaseFolderRestrictedSearch)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void SqliteFolderRestrictedSearch(benchmark::State& state) {
    sqlite3* db = Shared().db;
    Exec(db, "CREATE TEMP TABLE IF NOT EXISTS folders(id INTEGER PRIMARY KEY); DELETE FROM folders;");
    for (int i = 0; i < 10; ++i)
        Exec(db, ("INSERT INTO folders VALUES(" + std::to_string(i * 17) + ")").c_str());
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM asset WHERE folder_id IN (SELECT id FROM folders) ORDER BY asset_id", -1,
                       &q, nullptr);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CountRows(q));
    }
    sqlite3_finalize(q);
}
BENCHMARK(SqliteFolderRestrictedSearch)->Unit(benchmark::kMillisecond);

// Counts per month, a calendar's month view: a day's month is worked out once
// per day, as a walk in date order meets the days one after another.
class MonthCounter {
public:
    void add(DateTime shot) {
        if (shot.day != day_) {
            day_ = shot.day;
            const CivilTime c = ToCivil(shot);
            month_ = c.year * 100 + c.month;
        }
        ++counts_[month_];
    }
    std::size_t months() const { return counts_.size(); }

private:
    std::int32_t day_ = -1;
    int month_ = 0;
    std::map<int, int> counts_;
};

// Rows per month of online files not of the skipped type: without payload the
// walk reads each row for its checks; with it the tag's entries are enough.
void XbaseDateCount(benchmark::State& state) {
    Table& t = *Shared().table;
    const bool payload = state.range(0) != 0;
    for (auto _ : state) {
        const std::uint64_t readBefore = t.recordReads();
        MonthCounter months;
        if (payload) {
            const TagDef& def = *t.tagDef("DATE_P_TAG");
            t.scanTag("DATE_P_TAG", "", "", [&](const IndexEntry& e) {
                const EntryPayload p(def, e.payload);
                if (p.int64("QELONLINE") == 0 && p.number("FILE_TP_ID") != kSkippedType)
                    months.add(DecodeDateTimeKey(e.key));
            });
        } else {
            t.selectTag("DATE_TAG");
            for (int code = t.top(); code == kSuccess && !t.eof(); code = t.skip())
                if (t.int64("QELONLINE") == 0 && t.number("FILE_TP_ID") != kSkippedType)
                    months.add(t.dateTime("SHOT"));
        }
        state.counters["months"] = static_cast<double>(months.months());
        state.counters["rows_read"] = static_cast<double>(t.recordReads() - readBefore);
    }
    state.SetLabel(payload ? "payload" : "row reads");
}
BENCHMARK(XbaseDateCount)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same counts over the date index: the plain one (row look-ups for the
// checks) and the one that covers the checked columns.
void SqliteDateCount(benchmark::State& state) {
    const bool covering = state.range(0) != 0;
    const std::string sql = std::string("SELECT strftime('%Y-%m', shot), count(*) FROM asset INDEXED BY ") +
                            (covering ? "shot_p" : "shot") + " WHERE shot > 0 AND qelonline = 0 AND file_tp_id <> " +
                            std::to_string(kSkippedType) + " GROUP BY 1";
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(Shared().db, sql.c_str(), -1, &q, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(Shared().db));
        return;
    }
    for (auto _ : state)
        state.counters["months"] = CountRows(q);
    sqlite3_finalize(q);
    state.SetLabel(covering ? "covering index" : "date index");
}
BENCHMARK(SqliteDateCount)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Appends with every tag, in a table of its own so the look-ups above stay as they are.
void XbaseAppend(benchmark::State& state) {
    Folder folder;
    Engine engine;
    engine.mode = state.range(0) ? OpenMode::Exclusive : OpenMode::Shared;
    auto t = Table::Create(engine, folder.file("Append.dbf"), Fields(), kTags);
    int i = 0;
    for (auto _ : state)
        Fixture::append(*t, i++);
    state.SetItemsProcessed(i);
    state.SetLabel(state.range(0) ? "exclusive" : "shared");
}
BENCHMARK(XbaseAppend)->Arg(0)->Arg(1);

void SqliteAppend(benchmark::State& state) {
    Folder folder;
    sqlite3* db = nullptr;
    sqlite3_open(folder.file("append.db").c_str(), &db);
    Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF;");
    Exec(db, kSqliteSchema);
    Exec(db, kSqliteIndexes);
    int i = 0;
    {
        SqliteAppender appender(db);
        for (auto _ : state)
            appender.add(i++);
    }
    state.SetItemsProcessed(i);
    sqlite3_close(db);
}
BENCHMARK(SqliteAppend);

// Appends as the request layer makes them, many rows per commit, into the
// table of a million rows and beside it into SQLite's; they come last, so the
// look-ups above see the tables as loaded. The engine's commit is the end of a
// locked optimisation run, which puts the rows, their memos and then the index
// on the disk; SQLite's is a transaction that syncs its log (synchronous=FULL),
// so on both sides every committed row is on the disk. A batch of 1 is an
// append committed on its own.
constexpr int kBatchRows[] = {1, 100, 1000};

void XbaseAppendBatched(benchmark::State& state) {
    Table& t = *Shared().table;
    const int rows = static_cast<int>(state.range(0));
    static int next = kRows;   // each run goes on where the last one stopped
    const int first = next;
    int& i = next;
    for (auto _ : state) {
        if (t.startOptimization(true) != kSuccess)
            state.SkipWithError("the table could not be locked");
        for (int r = 0; r < rows; ++r)
            Fixture::append(t, i++);
        t.endOptimization();
    }
    state.SetItemsProcessed(i - first);
}
BENCHMARK(XbaseAppendBatched)->ArgsProduct({{std::begin(kBatchRows), std::end(kBatchRows)}})->UseRealTime();

void SqliteAppendBatched(benchmark::State& state) {
    sqlite3* db = Shared().db;
    Exec(db, "PRAGMA synchronous=FULL;");
    const int rows = static_cast<int>(state.range(0));
    static int next = kRows;   // each run goes on where the last one stopped
    const int first = next;
    int& i = next;
    {
        SqliteAppender appender(db);
        for (auto _ : state) {
            Exec(db, "BEGIN;");
            for (int r = 0; r < rows; ++r)
                appender.add(i++);
            Exec(db, "COMMIT;");
        }
    }
    Exec(db, "PRAGMA synchronous=OFF;");
    state.SetItemsProcessed(i - first);
}
BENCHMARK(SqliteAppendBatched)->ArgsProduct({{std::begin(kBatchRows), std::end(kBatchRows)}})->UseRealTime();

} // namespace
