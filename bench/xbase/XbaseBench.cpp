// Look-ups, walks and appends on an asset-shaped table, each beside SQLite
// holding the same rows with equivalent indexes (WAL, same durability: no sync
// per statement), so the ratio can be read from one run.

#include "platform/xbase/Errors.h"
#include "platform/xbase/Relation.h"
#include "platform/xbase/Table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

namespace {

using namespace xb;

constexpr int kRows = 200'000;
constexpr int kFolders = 200;   // 1,000 rows each

const std::vector<TagInfo> kTags = {
    {"ID_ND_TAG", "ASSET_ID", ".NOT. DELETED()", false},
    {"F_ID_TAG", "FOLDER_ID", ".NOT. DELETED()", false},
    {"FN_TAG", "STR(FOLDER_ID, 12) + LEFT(UPPER(NAME), 60)", ".NOT. DELETED()", false},
    {"NAME_TAG", "LEFT(UPPER(NAME), 60)", ".NOT. DELETED()", false},
};

std::vector<FieldInfo> Fields() {
    return {MakeField("ASSET_ID", 'B', 8, 0, fieldflag::kAutoId), MakeField("FOLDER_ID", 'B'),
            MakeField("NAME", 'C', 60), MakeField("TAGGED", 'I'), MakeField("TS", 'T', 8, 0, fieldflag::kAutoStamp)};
}

std::string NameOf(int i) { return "IMG_" + std::to_string(i * 7919 % kRows) + ".JPG"; }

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

struct Fixture {
    Folder folder;
    Engine engine;
    std::unique_ptr<Table> table;
    sqlite3* db = nullptr;

    Fixture() {
        engine.mode = OpenMode::Exclusive;
        {
            auto t = Table::Create(engine, folder.file("Asset.dbf"), Fields(), kTags);
            for (int i = 0; i < kRows; ++i)
                append(*t, i);
        }
        engine.mode = OpenMode::Shared;
        table = Table::Open(engine, folder.file("Asset.dbf"), &kTags);

        sqlite3_open(folder.file("asset.db").c_str(), &db);
        Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF;"
                 "CREATE TABLE asset(asset_id INTEGER PRIMARY KEY, folder_id INTEGER, name TEXT, tagged INTEGER, ts INTEGER);"
                 "CREATE INDEX f_id ON asset(folder_id); CREATE INDEX fn ON asset(folder_id, upper(name));"
                 "CREATE INDEX name ON asset(upper(name)); BEGIN;");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO asset VALUES(?, ?, ?, 0, 0)", -1, &insert, nullptr);
        for (int i = 0; i < kRows; ++i) {
            sqlite3_bind_int64(insert, 1, i + 1);
            sqlite3_bind_int64(insert, 2, i % kFolders);
            const std::string name = NameOf(i);
            sqlite3_bind_text(insert, 3, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        Exec(db, "COMMIT;");
    }
    ~Fixture() { sqlite3_close(db); }

    static void append(Table& t, int i) {
        t.appendStart();
        t.setInt64("FOLDER_ID", i % kFolders);
        t.setText("NAME", NameOf(i));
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

// Appends with four tags, in a table of its own so the look-ups above stay as they are.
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
    Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF;"
             "CREATE TABLE asset(asset_id INTEGER PRIMARY KEY, folder_id INTEGER, name TEXT, tagged INTEGER, ts INTEGER);"
             "CREATE INDEX f_id ON asset(folder_id); CREATE INDEX fn ON asset(folder_id, upper(name));"
             "CREATE INDEX name ON asset(upper(name));");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO asset(folder_id, name, tagged, ts) VALUES(?, ?, 0, 0)", -1, &insert, nullptr);
    int i = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(insert, 1, i % kFolders);
        const std::string name = NameOf(i++);
        sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    state.SetItemsProcessed(i);
    sqlite3_finalize(insert);
    sqlite3_close(db);
}
BENCHMARK(SqliteAppend);

} // namespace
