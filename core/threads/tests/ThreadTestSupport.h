#pragma once
// What the thread tests share: a library initialised for each test, threads
// running a lambda, and waits with a generous deadline for things that happen
// on other threads.

#include "core/threads/ThreadLib.h"
#include "platform/diag/EventLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace threadtest {

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<diag::RecordingEventLogSink> m_events;
    std::shared_ptr<diag::EventLogSink> m_previousSink;
    DWORD m_mainId = 0;
};

// A library thread running `body`, created suspended; the function object
// lives until the thread ends.
DWORD CreateThread(std::function<DWORD()> body, BOOL catchExceptions = TRUE);
DWORD StartThread(std::function<DWORD()> body);

// Polls until the condition holds; false when it did not within 10 s.
bool WaitUntil(const std::function<bool()>& condition);
bool WaitUntilGone(DWORD threadId);

// Waits until the thread sleeps in a wait (or has ended), so that what it
// sends is queued before what the next thread sends.
bool WaitUntilAsleep(DWORD threadId);

// Gives threads started just now the time to reach their next wait.
void LetOthersRun();

} // namespace threadtest
