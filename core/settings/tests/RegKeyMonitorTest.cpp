#include "core/settings/RegKeyMonitor.h"
#include "core/settings/tests/TempRegistry.h"
#include "core/threads/ThreadLib.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

using namespace settingstest;

namespace {

const std::u16string kWatched = u"Software\\Watched";

bool WaitUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Counts calls; optionally holds the first call until released.
struct Recorder {
    std::atomic<int> calls{0};
    std::mutex mutex;
    std::condition_variable released;
    bool holdFirst = false;
    bool release = false;
    std::atomic<bool> firstFinished{false};

    static void Callback(void* user)
    {
        auto& self = *static_cast<Recorder*>(user);
        const int call = ++self.calls;
        if (call == 1 && self.holdFirst) {
            std::unique_lock lock(self.mutex);
            self.released.wait(lock, [&] { return self.release; });
            self.firstFinished = true;
        }
    }

    void Release()
    {
        std::lock_guard lock(mutex);
        release = true;
        released.notify_all();
    }
};

class KeyWatch : public TempRegistry {
protected:
    void SetUp() override
    {
        TempRegistry::SetUp();
        ASSERT_NE(ThreadLib::Initialize(31, 0), 0u);
        ASSERT_EQ(PutRawValue(HKEY_CURRENT_USER, kWatched, u"Value", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
        ASSERT_EQ(PutRawValue(HKEY_CURRENT_USER, kWatched + u"\\Child", u"Value", REG_DWORD, {1, 0, 0, 0}), 0);
    }
    void TearDown() override
    {
        ThreadLib::Shutdown();
        TempRegistry::TearDown();
    }
};

TEST_F(KeyWatch, EveryKindOfChangeInsideTheKeyIsReported)
{
    struct Case {
        const char* what;
        std::function<LSTATUS()> change;
    };
    const std::vector<Case> cases = {
        {"same data again", [] { return PutRawValue(HKEY_CURRENT_USER, kWatched, u"Value", REG_DWORD, {1, 0, 0, 0}); }},
        {"value in a sub-key",
         [] { return PutRawValue(HKEY_CURRENT_USER, kWatched + u"\\Child", u"Other", REG_SZ, {0, 0}); }},
        {"new sub-key", [] { return PutRawValue(HKEY_CURRENT_USER, kWatched + u"\\New\\Deeper", u"v", REG_DWORD, {}); }},
        {"sub-key deleted", [] { return RegDeleteTreeW(HKEY_CURRENT_USER, (kWatched + u"\\Child").c_str()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder recorder;
        RegKeyMonitor monitor;
        ASSERT_TRUE(monitor.Start(HKEY_CURRENT_USER, kWatched.c_str(), &Recorder::Callback, &recorder));
        ASSERT_EQ(c.change(), ERROR_SUCCESS);
        EXPECT_TRUE(WaitUntil([&] { return recorder.calls > 0; }));
        monitor.Stop();
    }
}

TEST_F(KeyWatch, RefusesToStartWithoutAKeyOrTwice)
{
    Recorder recorder;
    RegKeyMonitor monitor;
    EXPECT_FALSE(monitor.Start(nullptr, kWatched.c_str(), &Recorder::Callback, &recorder));
    EXPECT_FALSE(monitor.Start(HKEY_CURRENT_USER, nullptr, &Recorder::Callback, &recorder));
    ASSERT_TRUE(monitor.Start(HKEY_CURRENT_USER, kWatched.c_str(), &Recorder::Callback, &recorder));
    EXPECT_FALSE(monitor.Start(HKEY_CURRENT_USER, kWatched.c_str(), &Recorder::Callback, &recorder));
    const DWORD threads = ThreadLib::GetThreadCount();
    monitor.Stop();
    EXPECT_EQ(ThreadLib::GetThreadCount(), threads - 1) << "the watcher thread has ended";
}

TEST_F(KeyWatch, AMissingKeyIsWatchedUntilStop)
{
    Recorder recorder;
    RegKeyMonitor monitor;
    const DWORD before = ThreadLib::GetThreadCount();
    ASSERT_TRUE(monitor.Start(HKEY_CURRENT_USER, u"Software\\Missing", &Recorder::Callback, &recorder));
    EXPECT_EQ(ThreadLib::GetThreadCount(), before + 1);
    monitor.Stop();
    EXPECT_EQ(ThreadLib::GetThreadCount(), before);
    EXPECT_EQ(recorder.calls, 0);
}

TEST_F(KeyWatch, StopReturnsOnlyAfterTheRunningCallback)
{
    Recorder recorder;
    recorder.holdFirst = true;
    RegKeyMonitor monitor;
    ASSERT_TRUE(monitor.Start(HKEY_CURRENT_USER, kWatched.c_str(), &Recorder::Callback, &recorder));
    ASSERT_EQ(PutRawValue(HKEY_CURRENT_USER, kWatched, u"Value", REG_DWORD, {2, 0, 0, 0}), ERROR_SUCCESS);
    ASSERT_TRUE(WaitUntil([&] { return recorder.calls == 1; }));

    std::atomic<bool> callbackDoneWhenStopReturned{false};
    std::thread stopper([&] {
        monitor.Stop();
        callbackDoneWhenStopReturned = recorder.firstFinished.load();
    });
    recorder.Release();
    stopper.join();
    EXPECT_TRUE(callbackDoneWhenStopReturned);
}

TEST_F(KeyWatch, ChangesDuringACallbackGiveAnotherCallback)
{
    Recorder recorder;
    recorder.holdFirst = true;
    RegKeyMonitor monitor;
    ASSERT_TRUE(monitor.Start(HKEY_CURRENT_USER, kWatched.c_str(), &Recorder::Callback, &recorder));
    ASSERT_EQ(PutRawValue(HKEY_CURRENT_USER, kWatched, u"Value", REG_DWORD, {2, 0, 0, 0}), ERROR_SUCCESS);
    ASSERT_TRUE(WaitUntil([&] { return recorder.calls == 1; }));
    for (BYTE i = 3; i < 6; ++i)
        ASSERT_EQ(PutRawValue(HKEY_CURRENT_USER, kWatched, u"Value", REG_DWORD, {i, 0, 0, 0}), ERROR_SUCCESS);
    recorder.Release();
    EXPECT_TRUE(WaitUntil([&] { return recorder.calls >= 2; }));
    monitor.Stop();
}

} // namespace
