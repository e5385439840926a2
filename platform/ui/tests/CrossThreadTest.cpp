#include "platform/ui/msgids.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/MessageQueue.h"
#include "platform/ui/wnd/Styles.h"
#include "platform/ui/wnd/Wnd.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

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

} // namespace
} // namespace ui
