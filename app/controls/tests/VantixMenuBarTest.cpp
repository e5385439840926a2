// The program's menu bar: its background kind picks the scheme's colour, the
// visual style fills the bar with it, and the mode switcher at its end can be
// switched off (the frame then lays itself out again) and hides with the bar.

#include "app/controls/ColorSchemes.h"
#include "app/controls/VantixMenuBar.h"
#include "app/controls/VantixVisualStyle.h"
#include "platform/ui/cmd/FrameWnd.h"
#include "platform/ui/msgids.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include <vector>

namespace controls {
namespace {

class RecordingFrame : public ui::FrameWnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> sizes;

protected:
    LRESULT WindowProc(ui::Msg& msg) override
    {
        if (msg.message == ui::WM_SIZE)
            sizes.emplace_back(msg.wParam, msg.lParam);
        return FrameWnd::WindowProc(msg);
    }
};

class VantixMenuBarTest : public ui::test::UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ui::Res::LoadLanguageModule(KORVANE_PROGRAM_DIR, u"torvane", u"1033"));
        ASSERT_TRUE(frame.LoadFrame(403, ui::WS_OVERLAPPEDWINDOW, RECT{0, 0, 640, 300}, u"Manage"));
        SetColorScheme(2);
    }
    void TearDown() override
    {
        ui::VisualManager::Install(nullptr);
        ui::Res::Reset();
        ui::test::UiTest::TearDown();
    }
    RecordingFrame frame;
};

TEST_F(VantixMenuBarTest, BackgroundKindsPickTheSchemesBarColours)
{
    VantixMenuBar bar(frame, 1);
    const std::pair<int, COLORREF> cases[] = {
        {0, GetBarBack0()}, {1, GetBarBack1()}, {2, GetBarBack2()}, {3, ui::CLR_INVALID}, {-1, ui::CLR_INVALID}};
    for (auto [kind, colour] : cases) {
        bar.SetBackgroundKind(kind);
        EXPECT_EQ(bar.GetBackgroundColor(), colour) << kind;
    }
    EXPECT_EQ(VantixMenuBar::FromBar(bar.Bar()), &bar);
    EXPECT_EQ(VantixMenuBar::FromBar(frame.Widget()), nullptr);
}

TEST_F(VantixMenuBarTest, TheVisualStyleFillsTheBarInItsKindsColour)
{
    ui::VisualManager::Install(std::make_unique<VantixVisualStyle>());
    VantixMenuBar bar(frame, 1);
    bar.SetBackgroundKind(0);
    frame.Widget()->show();
    const QRect area = bar.Bar()->geometry();
    QImage shown = ui::test::Render(*frame.Widget());
    const QPoint probe(area.right() - 5, area.center().y());
    EXPECT_TRUE(ui::test::PixelIs(shown, probe.x(), probe.y(), GetBarBack0()));
    bar.SetSchemeBackground(false);
    shown = ui::test::Render(*frame.Widget());
    EXPECT_TRUE(ui::test::PixelIs(shown, probe.x(), probe.y(), GetFrameFaceLight()));
}

TEST_F(VantixMenuBarTest, SwitchingTheModeBarRelaysOutTheFrameOnlyOnAChange)
{
    auto* modes = new QLabel(QStringLiteral("Manage  View  Develop"));
    VantixMenuAndModeBar bar(frame, 1, modes);
    frame.Widget()->show();
    ui::test::Drain();
    frame.sizes.clear();
    bar.EnableModeBar(true);
    ui::test::Drain();
    EXPECT_TRUE(frame.sizes.empty());

    bar.EnableModeBar(false);
    ui::test::Drain();
    EXPECT_FALSE(modes->isEnabled());
    ASSERT_EQ(frame.sizes.size(), 1u);
    RECT client;
    frame.GetClientRect(&client);
    EXPECT_EQ(frame.sizes[0].first, 5u);
    EXPECT_EQ(LOWORD(frame.sizes[0].second), client.right - client.left);

    bar.ShowControlBar(false);
    EXPECT_FALSE(bar.Bar()->isEnabled());
    EXPECT_FALSE(modes->isVisible());
    bar.ShowControlBar(true);
    EXPECT_TRUE(modes->isVisible());
}

} // namespace
} // namespace controls
