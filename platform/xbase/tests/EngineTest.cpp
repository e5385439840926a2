#include "platform/xbase/Engine.h"
#include "platform/xbase/Errors.h"
#include "platform/xbase/PageCache.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/tests/AssetTable.h"
#include "platform/xbase/tests/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

using namespace xb;

TEST(EngineTest, EveryCodeHasItsOwnText) {
    const int codes[] = {kSuccess, kBof, kAfter, kEof, kUnique, kLocked, kNoTag, kErrCreate, kErrOpen, kErrBusy,
                         kErrRead, kErrWrite, kErrData, kErrField, kErrIndex, kErrMemo, kErrExpr, kErrReadOnly,
                         kErrInternal};
    std::set<std::string> texts;
    for (int code : codes)
        EXPECT_TRUE(texts.insert(ErrorText(code)).second) << code << " shares its text";
    EXPECT_NE(ErrorText(-12345).find("-12345"), std::string::npos) << "an unknown code still names itself";
}

TEST(EngineTest, CacheSizeSettingIsTheCacheBudget) {
    auto& cache = PageCache::Instance();
    const std::size_t before = cache.budget();
    Engine::SetCacheSizeKiB(64);
    EXPECT_EQ(cache.budget(), 64u * 1024);
    Engine::SetCacheSizeKiB(0);
    EXPECT_EQ(cache.budget(), PageCache::kDefaultBudget) << "the setting's default must not switch the cache off";
    Engine::SetCacheSizeKiB(before / 1024);
}

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A file that is not a table is refused with the data code, which tells the
// catalogue that no index rebuild is due, and is left as it was.
TEST(EngineTest, ForeignFileIsRefusedWithTheDataCodeAndLeftAlone) {
    xbtest::TempDir dir;
    const std::string path = dir.file("Asset.dbf");
    std::ofstream(path, std::ios::binary) << "this is a note, not a table";
    Engine engine;
    engine.logFile = dir.file("C4.log");
    EXPECT_EQ(Table::Try(engine, [&] { return Table::Open(engine, path, &xbtest::kAssetTags); }), nullptr);
    EXPECT_EQ(engine.errorCode(), kErrData);
    EXPECT_FALSE(engine.rebuildIndexes);
    EXPECT_EQ(Contents(path), "this is a note, not a table");
    EXPECT_FALSE(std::filesystem::exists(dir.file("Asset.cdx")));
    EXPECT_EQ(Contents(engine.logFile), std::to_string(kErrData) + " " + engine.errorText() + "\n");
}

TEST(EngineTest, FailuresOfEveryConnectionGoToTheLogWhenOneIsSet) {
    xbtest::TempDir dir;
    Engine quiet, a, b;
    a.logFile = b.logFile = dir.file("C4.log");
    Engine* engines[] = {&quiet, &a, &b};
    for (Engine* e : engines)
        EXPECT_EQ(Table::Try(*e, [&] { return Table::Open(*e, dir.file("Missing.dbf")); }), nullptr);
    const std::string log = Contents(dir.file("C4.log"));
    const std::string line = std::to_string(kErrOpen) + " " + a.errorText() + "\n";
    EXPECT_EQ(log, line + line) << "one line per failure of the two logging engines";
}

} // namespace
