#include "core/geolookup/LocationLookup.h"

#include "catalogue/data/DataManager.h"
#include "catalogue/entries/tests/FakeDirEntry.h"
#include "core/geolookup/HtmlEntities.h"
#include "core/geolookup/LocationLookupEntries.h"
#include "core/geolookup/LocationLookupJob.h"
#include "core/threads/ThreadLib.h"
#include "core/threads/ThreadPool.h"
#include "platform/diag/EventLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

// The online mode's receiver of look-up results; the job only carries it.
class CGeoLookupReceiver {};

namespace {

using namespace std::chrono_literals;
using cataloguetest::FakeDirEntry;
using cataloguetest::g_liveEntries;
using cataloguetest::MakeFakeEntry;

bool WaitUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// What the fake look-up procedures saw on their worker.
struct WorkerView {
    std::mutex lock;
    DWORD threadId = 0;
    CString text;
    std::vector<LONG> entryIds;
    CGeoLookupReceiver* receiver = nullptr;
    CThreadPool::Token token;
    std::atomic<bool> started{false};
    std::atomic<bool> sawQuit{false};
};

WorkerView* g_view = nullptr;

void Record(CLocationLookupJob& job)
{
    std::lock_guard lock(g_view->lock);
    g_view->threadId = ThreadLib::GetCurrentThreadId();
    g_view->text = job.GetText();
    for (const DirEntryRefCountPtr& entry : job.GetEntries())
        g_view->entryIds.push_back(entry->GetAssetID());
    g_view->receiver = job.GetReceiver();
    g_view->token = job.GetStopToken();
    g_view->started = true;
}

// Looks up the entries that have a position as a service would answer: the
// same place for each, its texts written with HTML entities.
DWORD LookUpPlaces(CLocationLookupJob& job)
{
    Record(job);
    std::vector<LONG> located;
    for (const DirEntryRefCountPtr& entry : job.GetEntries()) {
        GpsPosition position;
        if (ReadGpsPosition(entry, position))
            located.push_back(entry->GetAssetID());
    }
    for (LONG assetId : located) {
        const DirEntryRefCountPtr entry = FindEntryByAssetId(job.GetEntries(), assetId);
        std::vector<int> changed;
        for (const auto& [field, text] : std::map<int, CString>{{kFieldPlace, u"Bogot&aacute;"},
                                                                 {kFieldCountryCode, u"CO"}}) {
            CString decoded = text;
            DecodeHtmlEntities(decoded);
            StoreLookupField(entry, field, decoded, changed);
        }
    }
    return 0;
}

DWORD WaitForQuit(CLocationLookupJob& job)
{
    Record(job);
    while (!job.IsQuitRequested())
        std::this_thread::sleep_for(1ms);
    g_view->sawQuit = true;
    return 0;
}

DWORD FailAtOnce(CLocationLookupJob& job)
{
    Record(job);
    throw std::runtime_error("service unreachable");
}

class LocationLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_events = std::make_shared<diag::RecordingEventLogSink>();
        m_previousSink = diag::SetEventLogSink(m_events);
        ASSERT_NE(ThreadLib::Initialize(1033), 0u);
        ASSERT_TRUE(CreateSharedThreadPool());
        m_liveBefore = g_liveEntries.load();
        g_view = &m_view;
        for (int field : {kFieldPlace, kFieldCountryCode})
            m_catalogue.GetMetadataFieldDefs().Add(MetadataFieldDef{field});
    }

    void TearDown() override
    {
        g_view = nullptr;
        ThreadLib::Shutdown();
        diag::SetEventLogSink(m_previousSink);
    }

    // Entries 10 (in Bogotá), 20 (without a position) and 30 (in Bogotá).
    CDirRefTable MakeEntries()
    {
        CDirRefTable entries;
        for (LONG id : {10, 20, 30}) {
            FakeDirEntry* entry = nullptr;
            entries.Append(MakeFakeEntry(id, &m_catalogue, &entry));
            if (id == 20)
                continue;
            entry->SetText(kFieldGpsLatitudeRef, u"N");
            entry->SetText(kFieldGpsLatitude, u"4, 42' 40\"");
            entry->SetText(kFieldGpsLongitudeRef, u"W");
            entry->SetText(kFieldGpsLongitude, u"74, 4' 20\"");
        }
        return entries;
    }

    int LiveEntries() const { return g_liveEntries.load() - m_liveBefore; }

    bool WaitUntilWorkerGone(DWORD threadId)
    {
        return WaitUntil([threadId] { return ThreadLib::ThreadExists(threadId) == 0; });
    }

    std::shared_ptr<diag::RecordingEventLogSink> m_events;
    std::shared_ptr<diag::EventLogSink> m_previousSink;
    int m_liveBefore = 0;
    WorkerView m_view;
    CDataManager m_catalogue;
    CGeoLookupReceiver m_receiver;
};

TEST_F(LocationLookupTest, TheWorkerLooksUpItsOwnCopyAndLeavesTheRegistryWhenItEnds)
{
    DirEntryRefCountPtr located, unlocated;
    DWORD threadId = 0;
    {
        CDirRefTable entries = MakeEntries();
        unlocated = entries.GetAt(1);
        located = entries.GetAt(2);
        threadId = StartLocationLookup(u"client 7", entries, &m_receiver, &LookUpPlaces);
    } // the caller's table goes; the worker's copy keeps the entries
    ASSERT_NE(threadId, 0u);
    ASSERT_TRUE(WaitUntilWorkerGone(threadId));

    std::lock_guard lock(m_view.lock);
    EXPECT_EQ(m_view.threadId, threadId) << "the procedure runs on the worker it started";
    EXPECT_NE(m_view.threadId, ThreadLib::GetCurrentThreadId());
    EXPECT_EQ(m_view.text, u"client 7");
    EXPECT_EQ(m_view.entryIds, (std::vector<LONG>{10, 20, 30}));
    EXPECT_EQ(m_view.receiver, &m_receiver);

    const auto* withPlace = static_cast<FakeDirEntry*>(located.GetPtr());
    EXPECT_EQ(withPlace->GetText(kFieldPlace), CString(u"Bogot\u00e1"));
    EXPECT_EQ(withPlace->GetText(kFieldCountryCode), CString(u"CO"));
    EXPECT_EQ(static_cast<FakeDirEntry*>(unlocated.GetPtr())->GetWriteCount(), 0);
    EXPECT_EQ(LiveEntries(), 2) << "only the entries the test keeps are left";

    ASSERT_TRUE(m_view.token);
    EXPECT_EQ(m_view.token->GetThreadId(), 0u) << "detached when the job ended";
    EXPECT_EQ(m_view.token.use_count(), 1) << "neither the job nor the registry holds the token";
    EXPECT_FALSE(m_view.token->IsQuitRequested());
}

TEST_F(LocationLookupTest, QuitByThreadIdStopsTheWorkerAndWaitsForIt)
{
    const DWORD threadId = StartLocationLookup(u"client 7", MakeEntries(), &m_receiver, &WaitForQuit);
    ASSERT_NE(threadId, 0u);
    ASSERT_TRUE(WaitUntil([this] { return m_view.started.load(); }));
    {
        std::lock_guard lock(m_view.lock);
        EXPECT_EQ(m_view.token->GetThreadId(), threadId) << "registered under the worker's id";
    }

    GetSharedThreadPool()->Quit(threadId);
    EXPECT_TRUE(m_view.sawQuit) << "Quit returns only once the worker let go";
    EXPECT_EQ(m_view.token->GetThreadId(), 0u);
    ASSERT_TRUE(WaitUntilWorkerGone(threadId));
    EXPECT_EQ(LiveEntries(), 0);
}

TEST_F(LocationLookupTest, AFailingProcedureEndsOnlyItsWorkerAndStillLeavesTheRegistry)
{
    const DWORD threadId = StartLocationLookup(u"", MakeEntries(), &m_receiver, &FailAtOnce);
    ASSERT_NE(threadId, 0u);
    ASSERT_TRUE(WaitUntilWorkerGone(threadId));

    EXPECT_EQ(LiveEntries(), 0);
    std::lock_guard lock(m_view.lock);
    EXPECT_EQ(m_view.token->GetThreadId(), 0u);
    EXPECT_EQ(m_view.token.use_count(), 1);
    const auto events = m_events->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].source, u"ThreadLib");
    EXPECT_EQ(events[0].text.rfind(u"ThreadLib::Thread Exception::", 0), 0u);
}

TEST_F(LocationLookupTest, NothingStartsWithoutAReceiverOrAProcedure)
{
    const DWORD before = ThreadLib::GetThreadCount();
    EXPECT_EQ(StartLocationLookup(u"client 7", MakeEntries(), nullptr, &LookUpPlaces), 0u);
    EXPECT_EQ(StartLocationLookup(u"client 7", MakeEntries(), &m_receiver, nullptr), 0u);
    EXPECT_EQ(ThreadLib::GetThreadCount(), before);
    EXPECT_FALSE(m_view.started);
    EXPECT_EQ(LiveEntries(), 0) << "the entries handed over are released";
}

TEST_F(LocationLookupTest, NothingStartsWhenTheThreadLibraryIsDown)
{
    ThreadLib::Shutdown();
    EXPECT_EQ(StartLocationLookup(u"client 7", MakeEntries(), &m_receiver, &LookUpPlaces), 0u);
    EXPECT_EQ(LiveEntries(), 0);
    EXPECT_FALSE(m_view.started);
}

TEST(LocationLookupJobTest, DestroyingTheJobDetachesItsTokenFromTheRegistry)
{
    CThreadPool registry;
    auto token = std::make_shared<CThreadPool::CQuitThread>();
    registry.Add(token, 4242);
    CGeoLookupReceiver receiver;
    auto job = std::make_unique<CLocationLookupJob>(u"text", CDirRefTable(), token, &receiver);
    EXPECT_EQ(token->GetThreadId(), 4242u);
    EXPECT_EQ(job->GetReceiver(), &receiver);

    job.reset();
    EXPECT_EQ(token->GetThreadId(), 0u);
    EXPECT_EQ(token.use_count(), 1) << "the registry let go of it too";
}

} // namespace
