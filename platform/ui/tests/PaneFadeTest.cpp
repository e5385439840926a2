// A floating pane eases toward opaque under the pointer and toward its faded
// level elsewhere, where it loses its caption; on another monitor than its
// frame it stays visible. The arithmetic first, then a real floating pane.

#include "platform/ui/bars/DockingPane.h"
#include "platform/ui/bars/PaneFade.h"
#include "platform/ui/cmd/FrameWnd.h"
#include "platform/ui/fx/WindowAlpha.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"

#include <QCursor>
#include <QLineEdit>

#include <vector>

namespace ui {
namespace {

// Ticks until the alpha stops changing; the alphas each tick left behind.
std::vector<int> TickUntilSettled(PaneFade& fade, bool inside, bool sameMonitor, PaneFade::Step* last = nullptr)
{
    std::vector<int> alphas;
    for (int i = 0; i < 200; ++i) {
        const PaneFade::Step step = fade.Tick(true, inside, sameMonitor);
        if (last)
            *last = step;
        if (!step.apply && i > 0)
            break;
        alphas.push_back(fade.Current());
    }
    return alphas;
}

TEST(PaneFadeSteps, FadesInByAQuarterPlusFiveUpToOpaque)
{
    PaneFade fade;
    fade.Restart();
    PaneFade::Step last;
    const std::vector<int> alphas = TickUntilSettled(fade, true, true, &last);
    ASSERT_GE(alphas.size(), 3u);
    EXPECT_EQ(alphas[0], 69);  // (255 × 25 + 50) ÷ 100 + 5
    EXPECT_EQ(alphas[1], 121); // (255 × 25 + 75 × 69 + 50) ÷ 100 + 5
    EXPECT_EQ(alphas.back(), 255);
    for (size_t i = 1; i < alphas.size(); ++i)
        EXPECT_GT(alphas[i], alphas[i - 1]);
    EXPECT_TRUE(last.showFrame);
    EXPECT_FALSE(last.apply);
}

TEST(PaneFadeSteps, FadesOutToTheFadedLevelAndShedsTheFrame)
{
    PaneFade fade;
    fade.Restart();
    fade.Tick(true, true, true); // seen visible once
    fade.SetCurrent(255);
    PaneFade::Step step = fade.Tick(true, false, true);
    EXPECT_EQ(fade.Current(), 231); // (64 × 10 + 90 × 255 + 50) ÷ 100 − 5
    EXPECT_EQ(step.periodMs, 30);
    bool clipped = false;
    for (int i = 0; i < 100 && !clipped; ++i) {
        step = fade.Tick(true, false, true);
        clipped = step.clipFrame;
    }
    ASSERT_TRUE(clipped);
    EXPECT_EQ(fade.Current(), 64);
    EXPECT_EQ(step.periodMs, 100);
    step = fade.Tick(true, false, true); // resting at the faded level changes nothing
    EXPECT_FALSE(step.apply);
    EXPECT_EQ(fade.Current(), 64);
}

TEST(PaneFadeSteps, VisibilityAndMonitorRules)
{
    struct Case {
        const char* name;
        bool visibleBefore, visible, inside, sameMonitor;
        int startAlpha;
        int expected;
        bool apply;
        int period;
    };
    const Case cases[] = {
        {"hidden now: back to the start alpha", true, false, true, true, 200, 0, true, 0},
        {"still hidden: nothing", false, false, true, true, 0, 0, false, 0},
        {"other monitor: toward opaque", true, true, false, false, 64, 88, true, 30},
        {"other monitor, opaque: slow", true, true, false, false, 255, 255, false, 100},
    };
    for (const Case& c : cases) {
        PaneFade fade;
        fade.Restart();
        fade.Tick(c.visibleBefore, true, true);
        fade.SetCurrent(c.startAlpha);
        const PaneFade::Step step = fade.Tick(c.visible, c.inside, c.sameMonitor);
        EXPECT_EQ(fade.Current(), c.expected) << c.name;
        EXPECT_EQ(step.apply, c.apply) << c.name;
        EXPECT_EQ(step.periodMs, c.period) << c.name;
    }
}

class FloatingPane : public test::UiTest {
protected:
    FrameWnd frame;
    DockingPane pane;
    void SetUp() override
    {
        WindowAlpha::OverrideSupported(true);
        ASSERT_TRUE(Res::LoadLanguageModule(UI_TEST_MODULES, u"uitest", u""));
        ASSERT_TRUE(frame.LoadFrame(400, WS_OVERLAPPEDWINDOW, RECT{0, 0, 640, 480}, u"Frame"));
        ASSERT_TRUE(pane.Create(u"Preview", frame, 3005, Qt::LeftDockWidgetArea));
        pane.SetHostedWindow(new QLineEdit);
        frame.Widget()->show();
        test::Drain();
    }
    void TearDown() override
    {
        WindowAlpha::OverrideSupported(std::nullopt);
        Res::Reset();
        test::UiTest::TearDown();
    }
};

TEST_F(FloatingPane, FadesAwayFromThePointerAndComesBackUnderIt)
{
    pane.SetFloating(true);
    pane.Dock()->setGeometry(700, 100, 200, 150);
    QCursor::setPos(5, 5);
    ASSERT_TRUE(pane.SetFading(true));
    ASSERT_TRUE(test::WaitFor([&] { return pane.CurrentAlpha() == 64 && !pane.Dock()->mask().isEmpty(); }));
    EXPECT_EQ(WindowAlpha::Get(pane.Dock()), 64);

    QCursor::setPos(pane.Dock()->frameGeometry().center());
    ASSERT_TRUE(test::WaitFor([&] { return pane.CurrentAlpha() == 255; }));
    EXPECT_TRUE(pane.Dock()->mask().isEmpty());
    EXPECT_EQ(WindowAlpha::Get(pane.Dock()), 255);
}

TEST_F(FloatingPane, DockedPanesAndSwitchingOffLeaveTheWindowWholeAndOpaque)
{
    ASSERT_TRUE(pane.SetFading(true));
    EXPECT_EQ(WindowAlpha::Get(pane.Dock()), 255); // docked: nothing applied
    pane.SetFloating(true);
    QCursor::setPos(5, 5);
    pane.Dock()->setGeometry(700, 100, 200, 150);
    ASSERT_TRUE(test::WaitFor([&] { return pane.CurrentAlpha() == 64; }));
    ASSERT_TRUE(pane.SetFading(false));
    EXPECT_EQ(WindowAlpha::Get(pane.Dock()), 255);
    EXPECT_TRUE(pane.Dock()->mask().isEmpty());
    pane.SetFading(true);
    pane.SetFloating(false);
    EXPECT_EQ(WindowAlpha::Get(pane.Dock()), 255);
}

} // namespace
} // namespace ui
