#include "platform/ui/app/Application.h"
#include "platform/ui/msgids.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"
#include "platform/ui/wnd/Wnd.h"

#include <QApplication>
#include <QKeyEvent>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ui {
namespace {

constexpr UINT kWork = WM_APP + 1;
constexpr UINT kQuestion = WM_APP + 2;

class Sink : public Wnd {
public:
    std::vector<std::string> log;
    std::vector<std::vector<LPARAM>> perThread = std::vector<std::vector<LPARAM>>(8);

protected:
    LRESULT OnWork(WPARAM thread, LPARAM seq)
    {
        if (thread < perThread.size())
            perThread[thread].push_back(seq);
        log.push_back("work");
        return 0;
    }
    LRESULT OnQuestion(Msg& msg) { return static_cast<LRESULT>(msg.wParam) * 3; }
    UI_DECLARE_MESSAGE_MAP()
};

UI_BEGIN_MESSAGE_MAP(Sink, Wnd)
    UI_ON_MESSAGE(kWork, OnWork)
    UI_ON_MESSAGE(kQuestion, OnQuestion)
UI_END_MESSAGE_MAP()

class IdleApp : public Application {
public:
    using Application::Application;
    Sink* sink = nullptr;
    std::vector<LONG> counts;
    bool created = false;
    int exited = 0;

    BOOL OnIdle(LONG count) override
    {
        Application::OnIdle(count);
        counts.push_back(count);
        if (sink)
            sink->log.push_back("idle" + std::to_string(count));
        return count < 2;
    }
    int ExitInstance() override
    {
        ++exited;
        return Application::ExitInstance();
    }
};

RECT Rect(int w, int h) { return RECT{0, 0, w, h}; }

class UiApplication : public test::UiTest {
protected:
    int argc = 1;
    char name[8] = "korvane";
    char* argv[2] = {name, nullptr};
};

TEST_F(UiApplication, PostsFromEightWorkersArriveInEachThreadsOrder)
{
    Sink sink;
    ASSERT_TRUE(sink.Create(u"", WS_OVERLAPPEDWINDOW, Rect(10, 10), nullptr, 0));
    const Hwnd target = sink.GetSafeHwnd();
    constexpr int kPerThread = 10000;
    std::vector<std::thread> workers;
    for (WPARAM t = 0; t < 8; ++t)
        workers.emplace_back([=] {
            for (LPARAM i = 0; i < kPerThread; ++i)
                PostMessage(target, kWork, t, i);
        });
    for (auto& w : workers)
        w.join();
    ASSERT_TRUE(test::WaitFor([&] { return sink.log.size() == 8u * kPerThread; }));
    for (const auto& seqs : sink.perThread) {
        ASSERT_EQ(seqs.size(), size_t(kPerThread));
        for (LPARAM i = 0; i < kPerThread; ++i)
            ASSERT_EQ(seqs[i], i);
    }
}

TEST_F(UiApplication, SendFromAWorkerWaitsForTheUiThreadsAnswer)
{
    Sink sink;
    ASSERT_TRUE(sink.Create(u"", WS_OVERLAPPEDWINDOW, Rect(10, 10), nullptr, 0));
    std::atomic<LRESULT> answer{0};
    std::atomic<bool> done{false};
    std::thread worker([&, h = sink.GetSafeHwnd()] {
        answer = SendMessage(h, kQuestion, 14, 0);
        done = true;
    });
    const bool answered = test::WaitFor([&] { return done.load(); });
    worker.join();
    ASSERT_TRUE(answered);
    EXPECT_EQ(answer.load(), 42);
}

TEST_F(UiApplication, SpySeesPostsAndSendsWithTheirOutcome)
{
    std::mutex lock;
    std::vector<MessageRecord> records;
    SetMessageHook([&](const MessageRecord& r) {
        std::lock_guard guard(lock);
        records.push_back(r);
    });
    Sink sink;
    ASSERT_TRUE(sink.Create(u"", WS_OVERLAPPEDWINDOW, Rect(10, 10), nullptr, 0));
    sink.PostMessage(kWork, 1, 2);
    PostMessage(Hwnd{0x12345}, kWork, 3, 4);
    sink.SendMessage(kQuestion, 5, 0);
    SetMessageHook(nullptr);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].kind, MessageRecord::Kind::Post);
    EXPECT_TRUE(records[0].accepted);
    EXPECT_FALSE(records[1].accepted);
    EXPECT_EQ(records[2].kind, MessageRecord::Kind::Send);
    EXPECT_EQ(records[2].wParam, 5u);
}

TEST_F(UiApplication, IdleRunsAfterTheQueueDrainsAndRestartsCountingAfterInput)
{
    IdleApp app(argc, argv);
    Sink sink;
    app.sink = &sink;
    ASSERT_TRUE(sink.Create(u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(10, 10), nullptr, 0));
    for (int i = 0; i < 5; ++i)
        sink.PostMessage(kWork, 99, i);
    ASSERT_TRUE(test::WaitFor([&] { return app.counts.size() >= 3; }));
    const std::vector<std::string> expected{"work", "work", "work", "work", "work", "idle0", "idle1", "idle2"};
    ASSERT_GE(sink.log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(sink.log.end() - 8, sink.log.end()), expected);

    // Once the handler said it is done, idle stays quiet until something happens.
    test::WaitFor([] { return false; }, std::chrono::milliseconds(30));
    EXPECT_EQ(app.counts.size(), 3u);

    QKeyEvent key(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QApplication::sendEvent(sink.Widget(), &key);
    ASSERT_TRUE(test::WaitFor([&] { return app.counts.size() >= 6; }));
    EXPECT_EQ(app.counts[3], 0);
    EXPECT_EQ(app.counts[5], 2);
}

class MainWindowApp : public Application {
public:
    using Application::Application;
    std::unique_ptr<Wnd> main;
    int exited = 0;
    BOOL InitInstance() override
    {
        main = std::make_unique<Wnd>();
        if (!main->Create(u"hidden", WS_OVERLAPPEDWINDOW, RECT{}, nullptr, 0))
            return FALSE;
        SetMainWindow(main.get());
        main->PostMessage(WM_CLOSE);
        return TRUE;
    }
    int ExitInstance() override
    {
        ++exited;
        return 7;
    }
};

TEST_F(UiApplication, DestroyingTheMainWindowEndsRun)
{
    MainWindowApp app(argc, argv);
    EXPECT_EQ(app.Run(), 7);
    EXPECT_EQ(app.exited, 1);
    EXPECT_EQ(GetMainWnd(), nullptr);
    EXPECT_FALSE(IsWindow(app.main->GetSafeHwnd()));
}

TEST_F(UiApplication, RegisteredMessagesShareANumberPerNameInAnyCase)
{
    const UINT a = RegisterWindowMessage(u"LABEL_CHANGED");
    const UINT b = RegisterWindowMessage(u"RATING_CHANGED");
    EXPECT_GE(a, WM_REGISTERED_FIRST);
    EXPECT_NE(a, b);
    EXPECT_EQ(RegisterWindowMessage(u"label_changed"), a);
}

} // namespace
} // namespace ui
