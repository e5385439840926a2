#include "platform/ui/msgids.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Cursor.h"
#include "platform/ui/wnd/VirtualKeys.h"
#include "platform/ui/wnd/Wnd.h"
#include "platform/ui/wnd/Styles.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <vector>

namespace ui {
namespace {

constexpr UINT kShared = WM_USER + 1;
constexpr UINT kBaseOnly = WM_USER + 2;
constexpr UINT kUnmapped = WM_USER + 3;

// Records every message number it sees, and what the maps answered.
class Recorder : public Wnd {
public:
    std::vector<Msg> seen;
    std::vector<std::string> handled;

protected:
    LRESULT WindowProc(Msg& msg) override
    {
        Msg copy;
        copy.message = msg.message;
        copy.wParam = msg.wParam;
        copy.lParam = msg.lParam;
        seen.push_back(std::move(copy));
        return Wnd::WindowProc(msg);
    }
    LRESULT DefWindowProc(Msg& msg) override
    {
        if (msg.message >= WM_USER)
            handled.push_back("default");
        return Wnd::DefWindowProc(msg);
    }

public:
    int Count(UINT message) const
    {
        return static_cast<int>(std::count_if(seen.begin(), seen.end(), [&](const Msg& m) { return m.message == message; }));
    }
    const Msg* Last(UINT message) const
    {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (it->message == message)
                return &*it;
        return nullptr;
    }
};

class BaseWindow : public Recorder {
protected:
    LRESULT OnShared(WPARAM, LPARAM) { handled.push_back("base shared"); return 1; }
    LRESULT OnBaseOnly(WPARAM w, LPARAM) { handled.push_back("base only"); return static_cast<LRESULT>(w) * 2; }
    UI_DECLARE_MESSAGE_MAP()
};

UI_BEGIN_MESSAGE_MAP(BaseWindow, Recorder)
    UI_ON_MESSAGE(kShared, OnShared)
    UI_ON_MESSAGE(kBaseOnly, OnBaseOnly)
UI_END_MESSAGE_MAP()

class DerivedWindow : public BaseWindow {
protected:
    LRESULT OnShared(Msg& msg) { handled.push_back("derived shared"); return static_cast<LRESULT>(msg.wParam) + 100; }
    UI_DECLARE_MESSAGE_MAP()
};

UI_BEGIN_MESSAGE_MAP(DerivedWindow, BaseWindow)
    UI_ON_MESSAGE(kShared, OnShared)
UI_END_MESSAGE_MAP()

class UiWnd : public test::UiTest {};

RECT Rect(int x, int y, int w, int h) { return RECT{x, y, x + w, y + h}; }

TEST_F(UiWnd, MapsAreSearchedDerivedFirstThenBaseThenDefault)
{
    DerivedWindow w;
    ASSERT_TRUE(w.Create(u"", WS_OVERLAPPEDWINDOW, Rect(0, 0, 100, 100), nullptr, 0));
    struct Case { UINT message; WPARAM wParam; LRESULT result; const char* handler; };
    const Case cases[] = {
        {kShared, 5, 105, "derived shared"},
        {kBaseOnly, 5, 10, "base only"},
        {kUnmapped, 5, 0, "default"},
    };
    for (const Case& c : cases) {
        w.handled.clear();
        EXPECT_EQ(w.SendMessage(c.message, c.wParam, 0), c.result) << c.handler;
        ASSERT_EQ(w.handled.size(), 1u) << c.handler;
        EXPECT_EQ(w.handled[0], c.handler);
    }
}

struct CountedPayload : Payload {
    explicit CountedPayload(int* freed) : freed(freed) {}
    ~CountedPayload() override { ++*freed; }
    int* freed;
};

TEST_F(UiWnd, StaleHandleFailsAndFreesThePayload)
{
    auto w = std::make_unique<DerivedWindow>();
    ASSERT_TRUE(w->Create(u"", WS_OVERLAPPEDWINDOW, Rect(0, 0, 50, 50), nullptr, 0));
    const Hwnd stale = w->GetSafeHwnd();
    w->DestroyWindow();
    EXPECT_FALSE(IsWindow(stale));
    EXPECT_EQ(Wnd::FromHandle(stale), nullptr);

    // A new window may reuse the table slot; the old handle must still name nothing.
    DerivedWindow other;
    ASSERT_TRUE(other.Create(u"", WS_OVERLAPPEDWINDOW, Rect(0, 0, 50, 50), nullptr, 0));
    EXPECT_NE(other.GetSafeHwnd(), stale);
    EXPECT_EQ(SendMessage(stale, kShared, 1, 0), 0);

    int freed = 0;
    EXPECT_FALSE(PostMessage(stale, kShared, 1, 0, std::make_unique<CountedPayload>(&freed)));
    EXPECT_EQ(freed, 1);
    test::Drain();
    EXPECT_TRUE(other.handled.empty());
}

TEST_F(UiWnd, PayloadOfAMessageToAWindowThatDiedIsFreedUnread)
{
    auto w = std::make_unique<DerivedWindow>();
    ASSERT_TRUE(w->Create(u"", WS_OVERLAPPEDWINDOW, Rect(0, 0, 50, 50), nullptr, 0));
    int freed = 0;
    EXPECT_TRUE(w->PostMessage(kShared, 1, 0, std::make_unique<CountedPayload>(&freed)));
    w.reset();
    test::Drain();
    EXPECT_EQ(freed, 1);
}

class TimerWindow : public Recorder {
public:
    std::vector<UINT_PTR> ticks;

protected:
    void OnTimer(UINT_PTR id) { ticks.push_back(id); }
    UI_DECLARE_MESSAGE_MAP()
};

UI_BEGIN_MESSAGE_MAP(TimerWindow, Recorder)
    UI_ON_TIMER(OnTimer)
UI_END_MESSAGE_MAP()

TEST_F(UiWnd, SettingARunningTimerAgainTakesTheNewPeriod)
{
    TimerWindow w;
    ASSERT_TRUE(w.Create(u"", WS_OVERLAPPEDWINDOW, Rect(0, 0, 50, 50), nullptr, 0));
    EXPECT_EQ(w.SetTimer(7, 3600 * 1000), 7u);
    EXPECT_EQ(w.SetTimer(7, 5), 7u);
    ASSERT_TRUE(test::WaitFor([&] { return w.ticks.size() >= 3; }));
    EXPECT_EQ(w.ticks.front(), 7u);

    EXPECT_TRUE(w.KillTimer(7));
    const size_t after = w.ticks.size();
    test::WaitFor([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(w.ticks.size(), after);
    EXPECT_FALSE(w.KillTimer(7));
}

TEST_F(UiWnd, CaptureRoutesMovesOverOtherWindowsInItsOwnCoordinates)
{
    Recorder frame, left, right;
    ASSERT_TRUE(frame.Create(u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(0, 0, 300, 100), nullptr, 0));
    ASSERT_TRUE(left.Create(u"", WS_CHILD | WS_VISIBLE, Rect(0, 0, 100, 100), &frame, 1));
    ASSERT_TRUE(right.Create(u"", WS_CHILD | WS_VISIBLE, Rect(200, 0, 100, 100), &frame, 2));

    left.SetCapture();
    EXPECT_EQ(GetCapture(), &left);
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 20), right.Widget()->mapToGlobal(QPointF(10, 20)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(right.Widget(), &move);
    ASSERT_EQ(left.Count(WM_MOUSEMOVE), 1);
    EXPECT_EQ(right.Count(WM_MOUSEMOVE), 0);
    EXPECT_EQ(GET_X_LPARAM(left.Last(WM_MOUSEMOVE)->lParam), 210);
    EXPECT_EQ(GET_Y_LPARAM(left.Last(WM_MOUSEMOVE)->lParam), 20);

    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    QApplication::sendEvent(right.Widget(), &move);
    EXPECT_EQ(right.Count(WM_MOUSEMOVE), 1);
    EXPECT_EQ(left.Count(WM_MOUSEMOVE), 1);
}

TEST_F(UiWnd, LeaveAndHoverArriveOncePerArming)
{
    Recorder w;
    ASSERT_TRUE(w.Create(u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(0, 0, 100, 100), nullptr, 0));
    QEvent leave(QEvent::Leave);

    QApplication::sendEvent(w.Widget(), &leave);
    EXPECT_EQ(w.Count(WM_MOUSELEAVE), 0) << "not armed";
    w.TrackMouseEvent(TME_LEAVE);
    QApplication::sendEvent(w.Widget(), &leave);
    QApplication::sendEvent(w.Widget(), &leave);
    EXPECT_EQ(w.Count(WM_MOUSELEAVE), 1);
    w.TrackMouseEvent(TME_LEAVE);
    QApplication::sendEvent(w.Widget(), &leave);
    EXPECT_EQ(w.Count(WM_MOUSELEAVE), 2);

    w.TrackMouseEvent(TME_HOVER, 5);
    ASSERT_TRUE(test::WaitFor([&] { return w.Count(WM_MOUSEHOVER) == 1; }));
    test::WaitFor([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(w.Count(WM_MOUSEHOVER), 1);
}

TEST_F(UiWnd, InputArrivesAsWin32ShapedMessages)
{
    Recorder w;
    ASSERT_TRUE(w.Create(u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(0, 0, 100, 100), nullptr, 0));

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(7, 9), w.Widget()->mapToGlobal(QPointF(7, 9)), Qt::LeftButton,
                      Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(w.Widget(), &press);
    const Msg* down = w.Last(WM_LBUTTONDOWN);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->wParam, MK_LBUTTON | MK_CONTROL);
    EXPECT_EQ(down->lParam, MAKELPARAM(7, 9));

    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    QApplication::sendEvent(w.Widget(), &key);
    ASSERT_NE(w.Last(WM_KEYDOWN), nullptr);
    EXPECT_EQ(w.Last(WM_KEYDOWN)->wParam, WPARAM('A'));
    ASSERT_NE(w.Last(WM_CHAR), nullptr);
    EXPECT_EQ(w.Last(WM_CHAR)->wParam, WPARAM(u'A'));
    EXPECT_NE(GetKeyState(VK_SHIFT) & 0x8000, 0);

    w.Widget()->resize(80, 40);
    ASSERT_NE(w.Last(WM_SIZE), nullptr);
    EXPECT_EQ(w.Last(WM_SIZE)->wParam, SIZE_RESTORED);
    EXPECT_EQ(w.Last(WM_SIZE)->lParam, MAKELPARAM(80, 40));
}

TEST_F(UiWnd, QtKeysMapToVirtualKeys)
{
    struct Case { int qt; bool keypad; UINT vk; };
    const Case cases[] = {
        {Qt::Key_A, false, 'A'},          {Qt::Key_7, false, '7'},
        {Qt::Key_7, true, VK_NUMPAD0 + 7}, {Qt::Key_F5, false, VK_F1 + 4},
        {Qt::Key_Return, false, VK_RETURN}, {Qt::Key_Enter, true, VK_RETURN},
        {Qt::Key_Escape, false, VK_ESCAPE}, {Qt::Key_Delete, false, VK_DELETE},
        {Qt::Key_PageDown, false, VK_NEXT}, {Qt::Key_Left, false, VK_LEFT},
        {Qt::Key_Plus, false, VK_OEM_PLUS}, {Qt::Key_Plus, true, VK_ADD},
        {Qt::Key_Minus, false, VK_OEM_MINUS}, {Qt::Key_unknown, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyFromQt(c.qt, c.keypad), c.vk) << std::hex << c.qt;
    EXPECT_EQ(QtKeyFromVirtualKey(VK_F1 + 11), Qt::Key_F12);
    EXPECT_EQ(QtKeyFromVirtualKey('Q'), Qt::Key_Q);
}

TEST_F(UiWnd, ClosingRunsWmCloseWhoseDefaultDestroysTheWindow)
{
    Recorder w;
    ASSERT_TRUE(w.Create(u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(0, 0, 100, 100), nullptr, 0));
    Recorder child;
    ASSERT_TRUE(child.Create(u"", WS_CHILD | WS_VISIBLE, Rect(0, 0, 10, 10), &w, 5));
    EXPECT_EQ(w.GetDlgItem(5), &child);
    const Hwnd h = w.GetSafeHwnd();
    w.Widget()->close();
    EXPECT_EQ(w.Count(WM_CLOSE), 1);
    EXPECT_EQ(w.Count(WM_DESTROY), 1);
    EXPECT_EQ(child.Count(WM_DESTROY), 1);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(IsWindow(child.GetSafeHwnd()));
}

TEST_F(UiWnd, GeometryIsRightBottomExclusiveAndMapsBetweenWindows)
{
    Recorder frame, child;
    ASSERT_TRUE(frame.Create(u"", WS_OVERLAPPEDWINDOW, Rect(0, 0, 300, 200), nullptr, 0));
    ASSERT_TRUE(child.Create(u"", WS_CHILD | WS_VISIBLE, Rect(30, 40, 100, 50), &frame, 1));
    RECT rc;
    child.GetClientRect(&rc);
    EXPECT_EQ(rc.right, 100);
    EXPECT_EQ(rc.bottom, 50);
    POINT pt{1, 2};
    child.MapWindowPoints(&frame, &pt, 1);
    EXPECT_EQ(pt.x, 31);
    EXPECT_EQ(pt.y, 42);
    child.SetWindowPos(nullptr, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    child.GetClientRect(&rc);
    EXPECT_EQ(rc.right, 100);
    EXPECT_EQ(child.Widget()->pos(), QPoint(5, 6));
}

TEST_F(UiWnd, FocusMessagesNameTheWindowOnTheOtherSide)
{
    Recorder frame, a, b;
    ASSERT_TRUE(frame.Create(u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(0, 0, 200, 100), nullptr, 0));
    ASSERT_TRUE(a.Create(u"", WS_CHILD | WS_VISIBLE, Rect(0, 0, 50, 20), &frame, 1));
    ASSERT_TRUE(b.Create(u"", WS_CHILD | WS_VISIBLE, Rect(0, 40, 50, 20), &frame, 2));
    a.Widget()->setFocusPolicy(Qt::StrongFocus);
    b.Widget()->setFocusPolicy(Qt::StrongFocus);
    frame.Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.Widget()));

    a.SetFocus();
    ASSERT_EQ(Wnd::GetFocus(), &a);
    b.SetFocus();
    ASSERT_EQ(Wnd::GetFocus(), &b);
    ASSERT_NE(a.Last(WM_KILLFOCUS), nullptr);
    EXPECT_EQ(a.Last(WM_KILLFOCUS)->wParam, b.GetSafeHwnd().value);
    ASSERT_NE(b.Last(WM_SETFOCUS), nullptr);
    EXPECT_EQ(b.Last(WM_SETFOCUS)->wParam, a.GetSafeHwnd().value);

    // Focus that goes to no window, and comes back from none, names none.
    b.Widget()->clearFocus();
    EXPECT_EQ(b.Last(WM_KILLFOCUS)->wParam, 0u);
    a.SetFocus();
    EXPECT_EQ(a.Last(WM_SETFOCUS)->wParam, 0u);
}

class CursorWindow : public Recorder {
protected:
    LRESULT OnSetCursor(WPARAM, LPARAM) { SetCursor(LoadCursor(IDC_SIZEWE)); return TRUE; }
    UI_DECLARE_MESSAGE_MAP()
};

UI_BEGIN_MESSAGE_MAP(CursorWindow, Recorder)
    UI_ON_MESSAGE(WM_SETCURSOR, OnSetCursor)
UI_END_MESSAGE_MAP()

TEST_F(UiWnd, CursorChosenInSetCursorAppliesToTheWindow)
{
    CursorWindow w;
    ASSERT_TRUE(w.Create(u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(0, 0, 100, 100), nullptr, 0));
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w.Widget()->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.Widget(), &move);
    EXPECT_EQ(w.Widget()->cursor().shape(), Qt::SizeHorCursor);
    EXPECT_EQ(LoadCursor(12345).shape, Qt::ArrowCursor);
}

} // namespace
} // namespace ui
