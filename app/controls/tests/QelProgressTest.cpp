// The pill-shaped progress bar: how positions and ranges are taken, the
// catching-up steps and the marquee band, and where the fill ends on screen.

#include "app/controls/QelProgress.h"
#include "platform/ui/cmd/MessageMap.h"
#include "platform/ui/ctl/CtlColor.h"
#include "platform/ui/msgids.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"

namespace controls {
namespace {

using ui::test::PixelIs;

constexpr COLORREF Bar = RGB(255, 102, 0);
constexpr COLORREF Track = RGB(255, 255, 255);
constexpr COLORREF Dialog = RGB(0, 0, 90);

// A dialog-like parent with its own background for statics.
class Parent : public ui::Wnd {
protected:
    LRESULT OnCtlColorStatic(WPARAM, LPARAM) { return ui::CtlColorAnswer(m_back); }
    UI_DECLARE_MESSAGE_MAP()

private:
    ui::Brush m_back{Dialog};
};
UI_BEGIN_MESSAGE_MAP(Parent, ui::Wnd)
    UI_ON_MESSAGE(ui::WM_CTLCOLORSTATIC, OnCtlColorStatic)
UI_END_MESSAGE_MAP()

class QelProgressTest : public ui::test::UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(u"", ui::WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 100}, nullptr, 0));
        parent.Widget()->show();
        ASSERT_TRUE(progress.Create(RECT{10, 10, 210, 30}, &parent, 3));
        progress.ShowWindow(ui::SW_SHOW);
    }
    void Tick(UINT_PTR timer) { progress.SendMessage(ui::WM_TIMER, timer); }
    QImage Shown() { return ui::test::Render(*progress.Widget()); }

    Parent parent;
    QelProgress progress;
};

TEST_F(QelProgressTest, ForwardCatchesUpByFifthsAndBackwardJumps)
{
    progress.SetPos(100);
    EXPECT_EQ(progress.GetPos(), 0);
    EXPECT_EQ(progress.GetTarget(), 100);
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        Tick(QelProgress::SmoothingTimer);
        seen.push_back(progress.GetPos());
    }
    EXPECT_EQ(seen, (std::vector<int>{20, 40, 60, 80, 100, 100}));
    progress.SetPos(30);
    EXPECT_EQ(progress.GetPos(), 30);
    progress.SetPos(90, true);
    EXPECT_EQ(progress.GetPos(), 90);
    progress.SetPos(500, true);
    EXPECT_EQ(progress.GetPos(), 100) << "clamped into the range";
    progress.SetPos(-5);
    EXPECT_EQ(progress.GetPos(), 0);
}

TEST_F(QelProgressTest, RangesAndPositionsWaitWhileTheMarqueeRuns)
{
    progress.SetRange(10, 5);
    EXPECT_EQ(progress.GetMaximum(), 100);
    progress.SetPos(60, true);
    progress.SetRange(0, 40);
    EXPECT_EQ(progress.GetPos(), 40);

    progress.StartMarquee();
    progress.SetRange(0, 1000);
    progress.SetPos(7, true);
    EXPECT_EQ(progress.GetMaximum(), 30);
    EXPECT_EQ(progress.GetPos(), 0);
    for (int i = 0; i < 31; ++i)
        Tick(QelProgress::MarqueeTimer);
    EXPECT_EQ(progress.GetPos(), 0) << "wrapped after passing the maximum";
    progress.StopMarquee();
    EXPECT_FALSE(progress.IsMarquee());
    EXPECT_EQ(progress.GetMaximum(), 30);
}

TEST_F(QelProgressTest, TheFillEndsAtThePositionsShareOfTheWidth)
{
    progress.SetRange(50, 150);
    progress.SetPos(100, true);
    const QImage shown = Shown();
    EXPECT_TRUE(PixelIs(shown, 60, 10, Bar));
    EXPECT_TRUE(PixelIs(shown, 98, 10, Bar));
    EXPECT_TRUE(PixelIs(shown, 102, 10, Track));
    EXPECT_TRUE(PixelIs(shown, 190, 10, Track));
    EXPECT_TRUE(PixelIs(shown, 0, 0, Dialog)) << "the corners show the parent's background";
}

TEST_F(QelProgressTest, MarqueeBandRunsBetweenTailAndHead)
{
    progress.StartMarquee();
    for (int i = 0; i < 15; ++i)
        Tick(QelProgress::MarqueeTimer);
    // head = (200 + 66) × 15 / 30 = 133, tail = 67
    const QImage shown = Shown();
    EXPECT_TRUE(PixelIs(shown, 60, 10, Track));
    EXPECT_TRUE(PixelIs(shown, 100, 10, Bar));
    EXPECT_TRUE(PixelIs(shown, 140, 10, Track));
}

} // namespace
} // namespace controls
