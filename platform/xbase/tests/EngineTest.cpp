#include "platform/xbase/Engine.h"
#include "platform/xbase/Errors.h"
#include "platform/xbase/PageCache.h"

#include <gtest/gtest.h>

#include <set>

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
    Engine::SetCacheSizeKiB(before / 1024);
}

} // namespace
