#include "platform/diag/DebugOutput.h"
#include "platform/ui/msgids.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/MessageQueue.h"
#include "platform/ui/wnd/Styles.h"
#include "platform/ui/wnd/ThreadCheck.h"
#include "platform/ui/wnd/Wnd.h"

#include <gtest/gtest-spi.h>

#include <QWidget>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ui {
namespace {

using namespace std::chrono_literals;

constexpr UINT kRead = WM_USER + 1;

// Answers kRead with twice the number lParam points to, which lives on the
// sender's stack; may hold the answer until a given moment.
class RecordReader : public Wnd {
public:
    std::atomic<int> reads{0};
    std::chrono::steady_clock::time_point holdUntil{};
    std::function<void()> onRead;

protected:
    LRESULT WindowProc(Msg& msg) override
    {
        if (msg.message != kRead)
            return Wnd::WindowProc(msg);
        ++reads;
        while (std::chrono::steady_clock::now() < holdUntil)
            std::this_thread::sleep_for(1ms);
        if (onRead)
            onRead();
        return 2 * *reinterpret_cast<const int*>(msg.lParam);
    }
};

RECT Rect(int x, int y, int w, int h) { return RECT{x, y, x + w, y + h}; }

class UiCrossThread : public test::UiTest {
protected:
    void SetUp() override { ASSERT_TRUE(reader.Create(u"before", WS_OVERLAPPEDWINDOW, Rect(10, 10, 60, 40), nullptr, 0)); }

    RecordReader reader;
};

TEST_F(UiCrossThread, ASendThatTimedOutIsNeverDelivered)
{
    LRESULT result = -1;
    std::thread worker([&] {
        const int record = 21;
        result = SendMessageWithin(reader.GetSafeHwnd(), kRead, 0, reinterpret_cast<LPARAM>(&record), 20ms);
    });
    worker.join(); // the UI thread runs no queue meanwhile, so the time runs out
    EXPECT_EQ(result, 0);
    test::Drain();
    EXPECT_EQ(reader.reads, 0);
}

TEST_F(UiCrossThread, ASendWhoseDeliveryBeganInTimeWaitsForItsResult)
{
    constexpr auto limit = 1s;
    std::atomic<bool> senderReturned{false};
    bool senderWaitedForTheHandler = false;
    reader.onRead = [&] { senderWaitedForTheHandler = !senderReturned; };
    LRESULT result = 0;
    std::thread worker([&] {
        const int record = 21;
        // The handler outlasts the sender's limit.
        reader.holdUntil = std::chrono::steady_clock::now() + limit + 200ms;
        result = SendMessageWithin(reader.GetSafeHwnd(), kRead, 0, reinterpret_cast<LPARAM>(&record), limit);
        senderReturned = true;
    });
    EXPECT_TRUE(test::WaitFor([&] { return senderReturned.load(); }));
    worker.join();
    EXPECT_EQ(reader.reads, 1);
    EXPECT_TRUE(senderWaitedForTheHandler);
    EXPECT_EQ(result, 42);
}

TEST_F(UiCrossThread, WindowCallsFromAWorkerAreRefusedAndReported)
{
    std::mutex lock;
    std::vector<std::string> reports;
    const ThreadCheckHandler previous = SetThreadCheckHandler([&](const char* call) {
        std::lock_guard guard(lock);
        reports.emplace_back(call);
    });
    struct Case {
        const char* call;
        std::function<bool(Wnd&)> refused; // run on the worker
    };
    const Case cases[] = {
        {"ShowWindow", [](Wnd& w) { w.ShowWindow(SW_SHOW); return true; }},
        {"SetWindowText", [](Wnd& w) { w.SetWindowText(u"after"); return true; }},
        {"SetWindowPos", [](Wnd& w) { return w.SetWindowPos(nullptr, 0, 0, 5, 5, SWP_NOZORDER) == FALSE; }},
        {"SetTimer", [](Wnd& w) { return w.SetTimer(1, 10) == 0; }},
        {"DestroyWindow", [](Wnd& w) { return w.DestroyWindow() == FALSE; }},
        {"Dispatch", [](Wnd& w) {
             const int record = 1;
             Msg msg;
             msg.message = kRead;
             msg.lParam = reinterpret_cast<LPARAM>(&record);
             return w.Dispatch(msg) == 0;
         }},
    };
    for (const Case& c : cases) {
        reports.clear();
        bool refused = false;
        std::thread([&] { refused = c.refused(reader); }).join();
        EXPECT_TRUE(refused) << c.call;
        ASSERT_EQ(reports.size(), 1u) << c.call;
        EXPECT_NE(reports[0].find(c.call), std::string::npos) << reports[0];
    }
    SetThreadCheckHandler(previous);

    // Nothing reached the widget.
    test::Drain();
    EXPECT_TRUE(IsWindow(reader.GetSafeHwnd()));
    EXPECT_FALSE(reader.IsWindowVisible());
    EXPECT_EQ(reader.GetWindowText(), u"before");
    EXPECT_EQ(reader.Widget()->geometry(), QRect(10, 10, 60, 40));
    EXPECT_EQ(reader.reads, 0);
}

TEST_F(UiCrossThread, TestsFailOnAWindowCallFromAWorker)
{
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(std::thread([&] { reader.ShowWindow(SW_SHOW); }).join(), "ShowWindow");
    EXPECT_FALSE(reader.IsWindowVisible());
}

TEST_F(UiCrossThread, OutsideTestsAReleaseBuildTracesTheRefusedCall)
{
#ifndef NDEBUG
    GTEST_SKIP() << "debug builds stop at the report";
#endif
    const ThreadCheckHandler previous = SetThreadCheckHandler({});
    const auto traces = std::make_shared<diag::RecordingTraceSink>();
    const auto previousSink = diag::SetTraceSink(traces);
    BOOL enabled = TRUE;
    std::thread([&] { enabled = reader.EnableWindow(FALSE); }).join();
    diag::SetTraceSink(previousSink);
    SetThreadCheckHandler(previous);

    EXPECT_EQ(enabled, FALSE);
    EXPECT_TRUE(reader.IsWindowEnabled());
    ASSERT_EQ(traces->Traces().size(), 1u);
    EXPECT_NE(traces->Traces()[0].find("EnableWindow"), std::string::npos) << traces->Traces()[0];
}

} // namespace
} // namespace ui
