// The program's static text: caption before and after the window exists,
// blinking, the banded gradient and the click notice of a notifying link.

#include "app/controls/Label.h"
#include "platform/ui/msgids.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"

#include <QTest>

#include <vector>

namespace controls {
namespace {

using ui::test::PixelIs;

constexpr COLORREF Back = RGB(0, 0, 128);
constexpr COLORREF Ink = RGB(255, 255, 0);

class Parent : public ui::Wnd {
public:
    std::vector<UINT> notices;

protected:
    LRESULT WindowProc(ui::Msg& msg) override
    {
        if (msg.message == ui::WM_NOTIFY)
            notices.push_back(reinterpret_cast<const ui::NMHDR*>(msg.lParam)->code);
        return Wnd::WindowProc(msg);
    }
};

class LabelTest : public ui::test::UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(u"", ui::WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 100}, nullptr, 0));
        parent.Widget()->show();
    }
    void Make(Label& label, int width = 120)
    {
        ASSERT_TRUE(label.Create(u"Label", ui::WS_CHILD | ui::WS_VISIBLE, RECT{10, 10, 10 + width, 40}, &parent, 4));
        label.SetBackgroundColors(Back, 0, false).SetForegroundColor(Ink);
    }
    static int InkPixels(Label& label)
    {
        const QImage shown = ui::test::Render(*label.Widget());
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                count += PixelIs(shown, x, y, Ink, 40) ? 1 : 0;
        return count;
    }
    Parent parent;
};

TEST_F(LabelTest, CaptionChangesOnlyOnceTheWindowExistsAndLeavesTheWindowText)
{
    Label label;
    label.SetCaption(u"early");
    EXPECT_EQ(label.Caption(), u"");
    Make(label);
    EXPECT_EQ(label.Caption(), u"Label");
    label.SetCaption(u"Shown");
    EXPECT_EQ(label.Caption(), u"Shown");
    EXPECT_EQ(label.GetWindowText(), u"Label");
}

TEST_F(LabelTest, BlinkingHidesTheTextInTheOffPhaseAndStoppingShowsIt)
{
    Label label;
    Make(label);
    EXPECT_GT(InkPixels(label), 10);
    label.BlinkText(true);
    EXPECT_EQ(InkPixels(label), 0);
    label.SendMessage(ui::WM_TIMER, Label::BlinkTimer);
    EXPECT_GT(InkPixels(label), 10);
    label.SendMessage(ui::WM_TIMER, Label::BlinkTimer);
    EXPECT_EQ(InkPixels(label), 0);
    label.BlinkText(false);
    EXPECT_GT(InkPixels(label), 10);
    EXPECT_EQ(label.BlinkMode(), 0);
}

TEST_F(LabelTest, GradientRunsInBandsFromBackgroundToGradientColour)
{
    for (int width : {50, 200}) {
        Label label;
        Make(label, width);
        label.SetCaption(u"");
        label.SetBackgroundColors(RGB(0, 0, 0), RGB(200, 100, 0), true);
        const QImage shown = ui::test::Render(*label.Widget());
        EXPECT_TRUE(PixelIs(shown, 0, 5, RGB(0, 0, 0)));
        EXPECT_TRUE(PixelIs(shown, width - 1, 5, RGB(200, 100, 0), 6));
        const int bandWidth = width / Label::BandCount(width);
        EXPECT_EQ(shown.pixel(0, 5) == shown.pixel(1, 5), bandWidth > 1) << width;
        EXPECT_NE(shown.pixel(0, 5), shown.pixel(bandWidth, 5)) << width;
    }
}

TEST_F(LabelTest, NotifyingLinkOnlyTellsItsParent)
{
    Label label;
    Make(label);
    label.SetWebLink(true, true).SetLinkUrl(u"https://example.invalid/");
    EXPECT_TRUE(label.GetStyle() & ui::SS_NOTIFY);
    QTest::mouseClick(label.Widget(), Qt::LeftButton);
    ASSERT_EQ(parent.notices.size(), 1u);
    EXPECT_EQ(parent.notices[0], Label::NM_LINKCLICK);
    label.SetWebLink(false);
    EXPECT_FALSE(label.GetStyle() & ui::SS_NOTIFY);
}

} // namespace
} // namespace controls
