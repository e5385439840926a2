#include "core/threads/tests/ThreadTestSupport.h"

#include <fstream>
#include <string>
#include <thread>

namespace threadtest {

void LibraryTest::SetUp()
{
    m_events = std::make_shared<diag::RecordingEventLogSink>();
    m_previousSink = diag::SetEventLogSink(m_events);
    m_mainId = ThreadLib::Initialize(31, 1033);
    ASSERT_NE(m_mainId, 0u);
}

void LibraryTest::TearDown()
{
    ThreadLib::Shutdown();
    diag::SetEventLogSink(m_previousSink);
}

namespace {

DWORD RunBody(void* user)
{
    const std::unique_ptr<std::function<DWORD()>> body(static_cast<std::function<DWORD()>*>(user));
    return (*body)();
}

} // namespace

DWORD CreateThread(std::function<DWORD()> body, BOOL catchExceptions)
{
    auto* owned = new std::function<DWORD()>(std::move(body));
    const DWORD id = ThreadLib::CreateThread(&RunBody, owned, catchExceptions);
    if (id == 0)
        delete owned;
    return id;
}

DWORD StartThread(std::function<DWORD()> body)
{
    const DWORD id = CreateThread(std::move(body));
    if (id != 0)
        ThreadLib::StartThread(id);
    return id;
}

bool WaitUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool WaitUntilGone(DWORD threadId)
{
    return WaitUntil([threadId] { return ThreadLib::ThreadExists(threadId) == 0; });
}

namespace {

// The kernel's scheduling state of a thread of this process: 'R', 'S', ...,
// or 0 once the thread is gone.
char TaskState(DWORD threadId)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(threadId) + "/stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos)
        return 0;
    return line[line.rfind(')') + 2];
}

} // namespace

bool WaitUntilAsleep(DWORD threadId)
{
    int asleep = 0;
    return WaitUntil([&] {
        const char state = TaskState(threadId);
        asleep = (state == 0 || state == 'S') ? asleep + 1 : 0;
        return asleep >= 30;
    });
}

void LetOthersRun()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

} // namespace threadtest
