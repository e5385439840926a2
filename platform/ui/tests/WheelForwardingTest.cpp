// The wheel reaches the window the rules choose, with the key state, and
// stays with the window it found until the mouse moves.

#include "platform/ui/cmd/MessageMap.h"
#include "platform/ui/input/WheelForwarding.h"
#include "platform/ui/msgids.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"
#include "platform/ui/wnd/Wnd.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <string>
#include <vector>

namespace ui {
namespace {

struct Received {
    std::string who;
    WPARAM wParam;
};
std::vector<Received> g_received;

class Recorder : public Wnd {
public:
    explicit Recorder(std::string name) : m_name(std::move(name)) {}

protected:
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM)
    {
        g_received.push_back({m_name, wParam});
        return 0;
    }
    UI_DECLARE_MESSAGE_MAP()

private:
    std::string m_name;
};
UI_BEGIN_MESSAGE_MAP(Recorder, Wnd)
    UI_ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheel)
UI_END_MESSAGE_MAP()

class Wheel : public test::UiTest {
protected:
    Recorder frame{"frame"}, panel{"panel"}, list{"list"}, other{"other"};

    void SetUp() override
    {
        g_received.clear();
        ASSERT_TRUE(frame.Create(u"", WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 300}, nullptr, 0));
        ASSERT_TRUE(panel.Create(u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 300}, &frame, 1));
        ASSERT_TRUE(list.Create(u"", WS_CHILD | WS_VISIBLE, RECT{10, 10, 190, 200}, &panel, 2));
        ASSERT_TRUE(other.Create(u"", WS_CHILD | WS_VISIBLE, RECT{200, 0, 400, 300}, &frame, 3));
        frame.Widget()->show();
        test::Drain();
    }
    void TearDown() override
    {
        ClearRegistrations();
        test::UiTest::TearDown();
    }
    void ClearRegistrations()
    {
        SetMouseWheelMode(false);
        for (Wnd* w : {&frame, &panel, &list, &other}) {
            while (RemoveMouseWheelTarget(w)) {
            }
            RemoveMouseWheelArea(w);
        }
        g_received.clear();
    }
    // A wheel step delivered where Qt would: to the widget under the pointer.
    static void Turn(Wnd& under, QPoint local, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* w = under.Widget();
        QWheelEvent e(local, w->mapToGlobal(QPointF(local)), QPoint(), QPoint(0, 120), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }
    static void MoveMouse(Wnd& over, QPoint local)
    {
        QWidget* w = over.Widget();
        QMouseEvent e(QEvent::MouseMove, QPointF(local), w->mapToGlobal(QPointF(local)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static std::vector<std::string> Who()
    {
        std::vector<std::string> names;
        for (const Received& r : g_received)
            names.push_back(r.who);
        return names;
    }
};

TEST_F(Wheel, TheRulesChooseTheReceiver)
{
    struct Case {
        const char* name;
        bool mode;
        Wnd* area;
        Wnd* target;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"mode on, area holds the pointer and the window", true, &panel, nullptr, {"panel"}},
        {"mode on, no lists: the window itself", true, nullptr, nullptr, {"list"}},
        {"mode on, area elsewhere", true, &other, nullptr, {"list"}},
        {"mode off, parent listed", false, nullptr, &panel, {"panel"}},
        {"mode off, nothing listed: as delivered", false, nullptr, nullptr, {"list"}},
    };
    for (const Case& c : cases) {
        ClearRegistrations();
        SetMouseWheelMode(c.mode);
        if (c.area)
            AddMouseWheelArea(c.area);
        if (c.target)
            AddMouseWheelTarget(c.target);
        MoveMouse(list, QPoint(49, 50)); // the mouse moved: nothing is cached
        MoveMouse(list, QPoint(50, 50));
        Turn(list, QPoint(50, 50), Qt::ControlModifier);
        EXPECT_EQ(Who(), c.expected) << c.name;
        ASSERT_FALSE(g_received.empty()) << c.name;
        EXPECT_EQ(LOWORD(g_received[0].wParam) & MK_CONTROL, MK_CONTROL) << c.name;
        EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(g_received[0].wParam), 120) << c.name;
    }
}

TEST_F(Wheel, TheWindowFoundStaysUntilTheMouseMoves)
{
    SetMouseWheelMode(true);
    MoveMouse(list, QPoint(50, 50));
    Turn(list, QPoint(50, 50));
    Turn(other, QPoint(20, 20)); // its content scrolled another window under the pointer
    EXPECT_EQ(Who(), (std::vector<std::string>{"list", "list"}));
    MoveMouse(other, QPoint(21, 20));
    Turn(other, QPoint(21, 20));
    EXPECT_EQ(Who().back(), "other");
}

TEST_F(Wheel, ListsAndTheHookFollowRegistration)
{
    EXPECT_FALSE(IsMouseWheelHookInstalled());
    ASSERT_TRUE(AddMouseWheelTarget(&panel));
    ASSERT_TRUE(AddMouseWheelTarget(&panel));
    EXPECT_TRUE(IsMouseWheelHookInstalled());
    EXPECT_TRUE(RemoveMouseWheelTarget(&panel));
    EXPECT_TRUE(IsMouseWheelHookInstalled()); // listed twice, removed once
    EXPECT_TRUE(RemoveMouseWheelTarget(&panel));
    EXPECT_FALSE(IsMouseWheelHookInstalled());
    EXPECT_FALSE(RemoveMouseWheelTarget(&panel));

    EXPECT_TRUE(AddMouseWheelArea(&panel));
    EXPECT_TRUE(AddMouseWheelArea(&panel)); // once only
    EXPECT_TRUE(RemoveMouseWheelArea(&panel));
    EXPECT_FALSE(RemoveMouseWheelArea(&panel));
    EXPECT_FALSE(IsMouseWheelHookInstalled()); // areas leave the hook alone

    for (int i = 0; i < MaxWheelWindows; ++i)
        ASSERT_TRUE(AddMouseWheelTarget(&list));
    EXPECT_FALSE(AddMouseWheelTarget(&other));
    SetMouseWheelMode(true);
    SetMouseWheelMode(false);
    EXPECT_TRUE(IsMouseWheelHookInstalled()); // targets still listed
}

} // namespace
} // namespace ui
