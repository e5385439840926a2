// The program's visual manager paints bars, captions, highlights, menus and
// scroll bars in the current scheme, and a scheme switch repaints open windows.

#include "app/controls/ColorSchemes.h"
#include "app/controls/SchemeSwitch.h"
#include "app/controls/VantixVisualStyle.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"

#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>

namespace controls {
namespace {

using ui::test::PixelIs;

constexpr COLORREF Paper = RGB(1, 2, 3);

class VisualStyleTest : public ui::test::UiTest {
protected:
    void SetUp() override { SetColorScheme(2); }
    void TearDown() override
    {
        SetColorScheme(DefaultColorScheme);
        ui::VisualManager::Install(nullptr);
        ui::test::UiTest::TearDown();
    }

    QImage Paint(const std::function<void(ui::DC&)>& draw)
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(QColor(1, 2, 3));
        ui::DC dc(image);
        draw(dc);
        return image;
    }

    VantixVisualStyle style;
};

TEST_F(VisualStyleTest, HighlightsDrawOnlyForHotPressedAndChecked)
{
    const RECT rc{0, 0, 40, 20};
    for (auto state : {ui::HighlightState::None, ui::HighlightState::Disabled}) {
        const QImage image = Paint([&](ui::DC& dc) {
            style.OnFillHighlightedArea(dc, rc, state);
            style.OnDrawButtonBorder(dc, rc, state);
        });
        EXPECT_TRUE(PixelIs(image, 0, 0, Paper));
        EXPECT_TRUE(PixelIs(image, 20, 10, Paper));
    }
    const QImage hot = Paint([&](ui::DC& dc) {
        style.OnFillHighlightedArea(dc, rc, ui::HighlightState::Hot);
        style.OnDrawButtonBorder(dc, rc, ui::HighlightState::Hot);
    });
    EXPECT_TRUE(PixelIs(hot, 0, 0, GetPaneBorderShadow()));
    EXPECT_TRUE(PixelIs(hot, 20, 1, GetToolBarHotFill(), 8));
    EXPECT_TRUE(PixelIs(hot, 20, 17, GetToolBarHotFill2(), 8));
    EXPECT_TRUE(PixelIs(hot, 38, 18, GetPaneBorderShadow()));
    EXPECT_TRUE(PixelIs(hot, 39, 19, Paper)) << "the border leaves the last column and row";
}

TEST_F(VisualStyleTest, CaptionsRunFromTheirFirstToTheirSecondColour)
{
    const RECT rc{0, 0, 40, 20};
    COLORREF text = 0;
    const QImage active = Paint([&](ui::DC& dc) { text = style.OnFillPaneCaption(dc, nullptr, rc, true); });
    EXPECT_EQ(text, GetCaptionText());
    EXPECT_TRUE(PixelIs(active, 5, 0, GetCaptionActive(), 2));
    EXPECT_TRUE(PixelIs(active, 5, 19, GetCaptionActive2(), 2));
    const QImage inactive = Paint([&](ui::DC& dc) { text = style.OnFillMiniFrameCaption(dc, rc, false); });
    EXPECT_EQ(text, GetCaptionInactiveText());
    EXPECT_TRUE(PixelIs(inactive, 5, 0, GetCaptionInactive(), 2));
    EXPECT_TRUE(PixelIs(inactive, 5, 19, GetCaptionInactive2(), 2));
}

TEST_F(VisualStyleTest, BlueSchemeMenusHaveNoImageColumn)
{
    const RECT rc{0, 0, 40, 20};
    const QImage dark = Paint([&](ui::DC& dc) { style.OnFillPopupMenuBackground(dc, rc, 20); });
    EXPECT_FALSE(PixelIs(dark, 5, 10, GetMenuBack()));
    EXPECT_TRUE(PixelIs(dark, 30, 10, GetMenuBack()));
    SetColorScheme(4);
    EXPECT_FALSE(style.HasMenuGutter());
    const QImage blue = Paint([&](ui::DC& dc) { style.OnFillPopupMenuBackground(dc, rc, 20); });
    EXPECT_TRUE(PixelIs(blue, 5, 10, GetMenuBack()));
}

TEST_F(VisualStyleTest, ScrollPartsTakeTheirStateColoursAndEdges)
{
    const RECT rc{0, 0, 40, 20};
    struct Case {
        ui::ScrollPartState state;
        COLORREF face;
    };
    for (const Case& c : {Case{ui::ScrollPartState::Normal, GetScrollThumb()},
                          Case{ui::ScrollPartState::Hot, GetScrollThumbHot()},
                          Case{ui::ScrollPartState::Pressed, GetScrollThumbPressed()}}) {
        const QImage thumb = Paint([&](ui::DC& dc) { style.OnScrollBarThumb(dc, rc, {true, c.state, true}); });
        EXPECT_TRUE(PixelIs(thumb, 20, 10, c.face));
        EXPECT_TRUE(PixelIs(thumb, 20, 0, GetScrollEdge()));
        EXPECT_TRUE(PixelIs(thumb, 20, 19, GetScrollEdge()));
    }
    const QImage arrow = Paint([&](ui::DC& dc) {
        style.OnScrollBarArrow(dc, rc, {true, ui::ScrollPartState::Hot, true});
    });
    EXPECT_TRUE(PixelIs(arrow, 0, 10, GetScrollEdge())) << "the outer end keeps a border";
    EXPECT_TRUE(PixelIs(arrow, 2, 10, GetScrollButtonHot()));
    EXPECT_TRUE(PixelIs(arrow, 39, 10, GetScrollButtonHot())) << "the inner end has none";
    EXPECT_TRUE(PixelIs(arrow, 20, 10, GetScrollArrow()));
}

TEST_F(VisualStyleTest, MenuArrowStyleFollowsDarkSchemes)
{
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 3}, {4, 3}};
    for (auto [scheme, arrows] : cases) {
        SetColorScheme(scheme);
        EXPECT_EQ(style.MenuArrowStyle(), arrows) << scheme;
    }
}

TEST_F(VisualStyleTest, SwitchingTheSchemeRepaintsOpenBarsInTheNewColours)
{
    ui::VisualManager::Install(std::make_unique<VantixVisualStyle>());
    QMainWindow frame;
    frame.resize(300, 200);
    frame.setCentralWidget(new QLabel);
    frame.statusBar()->showMessage(QString());
    auto* tools = frame.addToolBar(QStringLiteral("Tools"));
    tools->addAction(QStringLiteral("Go"));
    frame.show();

    const QPoint probe = frame.statusBar()->geometry().bottomRight() - QPoint(40, 4);
    ApplyColorScheme(0);
    QImage image = ui::test::Render(frame);
    EXPECT_TRUE(PixelIs(image, probe.x(), probe.y(), GetPaneFaceDark()));

    ApplyColorScheme(2);
    image = ui::test::Render(frame);
    EXPECT_TRUE(PixelIs(image, probe.x(), probe.y(), ColorSchemeTable[2][int(SchemeEntry::PaneFaceDark)]));
    EXPECT_EQ(static_cast<VantixVisualStyle&>(ui::VisualManager::Instance()).HotFill(), GetToolBarHotFill())
        << "the installed manager re-read its colours";
}

TEST_F(VisualStyleTest, TabLabelsTakeTheSchemeTextColourOverTheTabFace)
{
    ui::VisualManager::Install(std::make_unique<VantixVisualStyle>());
    QTabBar tabs;
    tabs.addTab(QStringLiteral("Manage"));
    tabs.addTab(QStringLiteral("View"));
    tabs.show();
    const QImage image = ui::test::Render(tabs);
    const QRect inactive = tabs.tabRect(1).adjusted(3, 3, -2, -2);
    int white = 0, text = 0;
    for (int y = inactive.top(); y <= inactive.bottom(); ++y) {
        for (int x = inactive.left(); x <= inactive.right(); ++x) {
            white += PixelIs(image, x, y, RGB(255, 255, 255)) ? 1 : 0;
            text += PixelIs(image, x, y, GetFrameInactiveCaptionText(), 24) ? 1 : 0;
        }
    }
    EXPECT_EQ(white, 0) << "nothing lays an opaque box under the label";
    EXPECT_GT(text, 5);
}

} // namespace
} // namespace controls
