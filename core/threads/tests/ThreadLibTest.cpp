#include "core/threads/tests/ThreadTestSupport.h"

#include "platform/sync/Thread.h"

#include <atomic>
#include <fstream>
#include <future>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

using namespace threadtest;

class ThreadLibTest : public LibraryTest {};

TEST_F(ThreadLibTest, InitializeRegistersTheCallingThreadOnce)
{
    EXPECT_EQ(m_mainId, ThreadLib::GetCurrentThreadId());
    EXPECT_EQ(ThreadLib::GetThreadCount(), 1u);
    EXPECT_EQ(ThreadLib::ThreadExists(m_mainId), 1u);
    EXPECT_EQ(ThreadLib::Initialize(1033), 0u) << "a second initialisation is refused";
    EXPECT_EQ(ThreadLib::GetThreadCount(), 1u);
}

TEST_F(ThreadLibTest, EveryOperationFailsAfterShutdown)
{
    ThreadLib::Shutdown();
    EXPECT_EQ(ThreadLib::GetThreadCount(), 0u);
    EXPECT_EQ(ThreadLib::ThreadExists(m_mainId), 0u);
    EXPECT_EQ(CreateThread([] { return DWORD{0}; }), 0u);
    ThreadLib::ThreadMessage message;
    EXPECT_EQ(ThreadLib::ReceiveThreadMessage(message, 0), 0u);
    m_mainId = ThreadLib::Initialize(31, 0);
    EXPECT_NE(m_mainId, 0u) << "the library can be initialised again";
}

TEST_F(ThreadLibTest, CreatedThreadRunsOnlyOnceStarted)
{
    std::atomic<bool> ran{false};
    const DWORD id = CreateThread([&] {
        ran = true;
        return DWORD{0};
    });
    ASSERT_NE(id, 0u);
    EXPECT_EQ(ThreadLib::GetThreadCount(), 2u);
    LetOthersRun();
    EXPECT_FALSE(ran) << "a created thread waits for its start";

    EXPECT_EQ(ThreadLib::StartThread(id), 1u);
    EXPECT_EQ(ThreadLib::StartThread(id), 0u) << "a thread starts only once";
    ASSERT_TRUE(WaitUntilGone(id));
    EXPECT_TRUE(ran);
    EXPECT_EQ(ThreadLib::GetThreadCount(), 1u) << "an ended thread is forgotten";
    EXPECT_EQ(ThreadLib::StartThread(id), 0u);
}

TEST_F(ThreadLibTest, UncaughtExceptionBecomesOneEventLogReport)
{
    struct Case {
        std::u16string name;
        std::u16string expected;
    };
    const std::u16string prefix = u"ThreadLib::Thread Exception::";
    const std::u16string longName(2000, u'n');
    const Case cases[] = {
        {u"ScannerThreadFunc", prefix + u"ScannerThreadFunc"},
        {u"", prefix},
        {longName, (prefix + longName).substr(0, 1023)},
    };
    for (const Case& c : cases) {
        const auto before = m_events->Events().size();
        const DWORD id = CreateThread([]() -> DWORD { throw std::runtime_error("failed"); });
        ASSERT_NE(id, 0u);
        if (!c.name.empty())
            ThreadLib::SetThreadName(id, c.name);
        ThreadLib::StartThread(id);
        ASSERT_TRUE(WaitUntilGone(id));

        const auto events = m_events->Events();
        ASSERT_EQ(events.size(), before + 1);
        EXPECT_EQ(events.back().type, diag::EventType::Error);
        EXPECT_EQ(events.back().source, u"ThreadLib");
        EXPECT_EQ(events.back().text, c.expected) << c.expected.size() << " characters expected";
    }
}

// Nice value of a thread as the kernel reports it (field 19 of its stat line).
int NiceOf(DWORD threadId)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(threadId) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 19; ++i)
        fields >> field;
    return std::stoi(field);
}

TEST_F(ThreadLibTest, PriorityLevelsMapToTheLowestToHighestRange)
{
    const DWORD id = CreateThread([] { return DWORD{0}; });
    ASSERT_NE(id, 0u);
    EXPECT_EQ(ThreadLib::SetThreadPriority(id, 5), 0u);
    EXPECT_EQ(ThreadLib::SetThreadPriority(id, 0), 1u);
    EXPECT_GT(NiceOf(id), 0) << "level 0 lowers the thread";
    EXPECT_EQ(ThreadLib::SetThreadPriority(id + 100000, 2), 0u) << "unknown id";
    ThreadLib::StartThread(id);
    ASSERT_TRUE(WaitUntilGone(id));
}

DWORD SetFlag(void* flag)
{
    *static_cast<std::atomic<bool>*>(flag) = true;
    return 0;
}

TEST_F(ThreadLibTest, KillingAThreadThatWasNeverStartedEndsItWithoutRunningIt)
{
    std::atomic<bool> ran{false};
    const DWORD id = ThreadLib::CreateThread(&SetFlag, &ran, TRUE);
    EXPECT_EQ(ThreadLib::KillThread(id), 1u);
    EXPECT_EQ(ThreadLib::ThreadExists(id), 0u);
    EXPECT_EQ(ThreadLib::KillThread(id), 0u) << "no longer known";
    LetOthersRun();
    EXPECT_FALSE(ran);
}

TEST_F(ThreadLibTest, AttachedThreadIsKnownUntilItDetaches)
{
    std::promise<void> attached, detach;
    DWORD foreignId = 0;
    std::thread foreign([&] {
        foreignId = ThreadLib::GetCurrentThreadId();
        EXPECT_EQ(ThreadLib::AttachCurrentThread(), 1u);
        EXPECT_EQ(ThreadLib::AttachCurrentThread(), 0u);
        attached.set_value();
        detach.get_future().wait();
        EXPECT_EQ(ThreadLib::DetachCurrentThread(), 1u);
        EXPECT_EQ(ThreadLib::DetachCurrentThread(), 0u);
    });
    attached.get_future().wait();
    EXPECT_EQ(ThreadLib::ThreadExists(foreignId), 1u);
    EXPECT_EQ(ThreadLib::GetThreadCount(), 2u);
    detach.set_value();
    foreign.join();
    EXPECT_EQ(ThreadLib::ThreadExists(foreignId), 0u);
}

TEST_F(ThreadLibTest, ThreadEndingAfterShutdownLeavesNothingBehind)
{
    std::promise<void> release;
    std::atomic<bool> finished{false};
    const DWORD id = StartThread([&, go = release.get_future().share()] {
        go.wait();
        finished = true;
        return DWORD{0};
    });
    ASSERT_NE(id, 0u);
    ThreadLib::Shutdown();
    m_mainId = ThreadLib::Initialize(31, 1033);
    release.set_value();
    ASSERT_TRUE(WaitUntil([&] { return finished.load(); }));
    LetOthersRun();
    EXPECT_EQ(ThreadLib::GetThreadCount(), 1u) << "the old thread is not in the new table";
    EXPECT_EQ(ThreadLib::ThreadExists(id), 0u);
}

} // namespace
