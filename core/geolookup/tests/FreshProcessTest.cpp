// Runs in a process of its own: nothing here may create the process-wide
// worker registry or use the entity table before the test that needs them
// untouched.

#include "catalogue/entries/tests/FakeDirEntry.h"
#include "core/geolookup/HtmlEntityTable.h"
#include "core/geolookup/LocationLookup.h"
#include "core/geolookup/LocationLookupJob.h"
#include "core/threads/ThreadLib.h"
#include "core/threads/ThreadPool.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

class CGeoLookupReceiver {};

namespace {

DWORD LookUpNothing(CLocationLookupJob&)
{
    return 0;
}

TEST(FreshProcessTest, NoLookupStartsBeforeTheRegistryExists)
{
    ASSERT_EQ(GetSharedThreadPool(), nullptr);
    ASSERT_NE(ThreadLib::Initialize(1033), 0u);
    const int liveBefore = cataloguetest::g_liveEntries;
    CDirRefTable entries;
    entries.Append(cataloguetest::MakeFakeEntry(1));
    CGeoLookupReceiver receiver;
    const DWORD threadsBefore = ThreadLib::GetThreadCount();

    EXPECT_EQ(StartLocationLookup(u"client 7", std::move(entries), &receiver, &LookUpNothing), 0u);
    EXPECT_EQ(ThreadLib::GetThreadCount(), threadsBefore);
    EXPECT_EQ(GetSharedThreadPool(), nullptr);
    entries.RemoveAll();
    EXPECT_EQ(cataloguetest::g_liveEntries, liveBefore) << "the entries handed over are released";
    ThreadLib::Shutdown();
}

TEST(FreshProcessTest, ThreadsFirstUsingTheEntityTableTogetherGetOneTable)
{
    std::vector<const HtmlEntityTable*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (auto& slot : seen)
        threads.emplace_back([&slot] { slot = &GetHtmlEntityTable(); });
    for (auto& thread : threads)
        thread.join();
    for (const HtmlEntityTable* table : seen) {
        EXPECT_EQ(table, seen.front());
        EXPECT_EQ(table->size(), 253u);
    }
}

} // namespace
