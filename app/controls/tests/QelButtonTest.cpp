// The program's standard button and its theme dressing: gradient faces and
// glow by state, borders, shade colours, hyphen breaks, the press message,
// and the theme colour mixes and dialog font.

#include "app/controls/ColorSchemes.h"
#include "app/controls/QelButtonST.h"
#include "app/controls/ThemeButtons.h"
#include "app/controls/ThemeColors.h"
#include "core/gdi/ColorConversion.h"
#include "platform/ui/gfx/DisplayScale.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/msgids.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"

#include <QApplication>
#include <QEvent>
#include <QTest>

#include <vector>

namespace controls {
namespace {

using ui::test::PixelIs;

constexpr COLORREF Face = RGB(100, 100, 100);
constexpr COLORREF Text = RGB(250, 250, 250);
constexpr COLORREF Shadow = RGB(20, 20, 20);
constexpr COLORREF Highlight = RGB(0, 120, 200);
constexpr UINT PressMessage = 0x8123;

class Parent : public ui::Wnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> presses;

protected:
    LRESULT WindowProc(ui::Msg& msg) override
    {
        if (msg.message == PressMessage)
            presses.emplace_back(msg.wParam, msg.lParam);
        return Wnd::WindowProc(msg);
    }
};

class QelButtonTest : public ui::test::UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(u"", ui::WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 200}, nullptr, 0));
        parent.Widget()->show();
        ASSERT_TRUE(button.Create(u"OK", ui::WS_CHILD | ui::WS_VISIBLE, RECT{10, 10, 110, 50}, &parent, 9));
        button.SetColors(Face, Text, Shadow, Highlight, false);
    }
    void TearDown() override
    {
        SetColorScheme(DefaultColorScheme);
        ui::DisplayScale::Override(96, 96);
        ui::test::UiTest::TearDown();
    }
    QImage Shown() { return ui::test::Render(*button.Widget()); }
    void Hover()
    {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(button.Widget(), &enter);
    }

    Parent parent;
    QelButtonST button;
};

TEST_F(QelButtonTest, IdleFaceRunsFromLighterToDarkerInsideAShadowBorder)
{
    const QImage shown = Shown();
    EXPECT_TRUE(PixelIs(shown, 0, 20, Shadow));
    EXPECT_TRUE(PixelIs(shown, 99, 20, Shadow));
    EXPECT_TRUE(PixelIs(shown, 50, 1, OffsetColor(Face, 32), 2));
    EXPECT_TRUE(PixelIs(shown, 50, 38, OffsetColor(Face, -32), 2));
}

TEST_F(QelButtonTest, HoverGlowsInFacePlus64EvenWithoutShadingAndLightsTheHoverBorder)
{
    button.SetShaded(false, false);
    button.SetHoverBorder(true, false);
    Hover();
    const QImage shown = Shown();
    EXPECT_TRUE(PixelIs(shown, 1, 20, OffsetColor(Face, 64), 8)) << "glow at the edge";
    EXPECT_TRUE(PixelIs(shown, 50, 20, Face, 2)) << "plain face inside";
    EXPECT_TRUE(PixelIs(shown, 0, 20, Highlight));
}

TEST_F(QelButtonTest, PressedFaceInvertsTheGradientAndSendsThePressMessage)
{
    button.pressMessage = PressMessage;
    QTest::mousePress(button.Widget(), Qt::LeftButton, {}, QPoint(50, 20));
    const QImage shown = Shown();
    EXPECT_TRUE(PixelIs(shown, 50, 1, OffsetColor(Face, -32), 2));
    QTest::mouseRelease(button.Widget(), Qt::LeftButton, {}, QPoint(50, 20));
    ASSERT_EQ(parent.presses.size(), 2u);
    EXPECT_EQ(parent.presses[0], (std::pair<WPARAM, LPARAM>{9, 1}));
    EXPECT_EQ(parent.presses[1], (std::pair<WPARAM, LPARAM>{9, 0}));
}

TEST_F(QelButtonTest, SlotsAndShadesFollowSetColors)
{
    COLORREF slot = 0;
    button.GetColor(ButtonST::BTNST_COLOR_BK_IN, &slot);
    EXPECT_EQ(slot, BlendColors(Highlight, Face, 0.5));
    button.GetColor(ButtonST::BTNST_COLOR_FG_FOCUS, &slot);
    EXPECT_EQ(slot, Text);

    QelButtonST::ShadeColors shades = button.GetShadeColors();
    EXPECT_EQ(shades[0], OffsetColor(Highlight, 64));
    EXPECT_EQ(shades[9], OffsetColor(Face, 32));
    const QelButtonST::ShadeColors before = shades;
    for (int i : {1, 3, 5, 7})
        shades[i] = RGB(i, i, i);
    button.SetShadeColors(shades);
    const QelButtonST::ShadeColors after = button.GetShadeColors();
    for (int i : {0, 2, 4, 6, 8, 9})
        EXPECT_EQ(after[i], before[i]);
    EXPECT_EQ(after[3], RGB(3, 3, 3));
}

TEST(QelButtonCaption, HyphenBreakOnlyInLongWords)
{
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"Black-and-whitefilter", u"Black- and-whitefilter"},     // 21 characters
        {u"Go to Sixteen-characte", u"Go to Sixteen- characte"},  // 16
        {u"Fifteen-charact", u"Fifteen-charact"},                 // 15
        {u"A-very-long-caption-here", u"A-very-long-caption-here"}, // hyphen among the first two
        {u"Ends with a hyphen-", u"Ends with a hyphen-"},
        {u"No hyphen at all", u"No hyphen at all"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(QelButtonST::BreakHyphenatedWord(in), out);
}

TEST_F(QelButtonTest, ThemeMixesInTheDarkScheme)
{
    SetColorScheme(2);
    EXPECT_EQ(ThemeNormalFace(), 0x3F3F3Fu);
    EXPECT_EQ(ThemeText(), GetButtonText());
    EXPECT_EQ(ThemeHighlightMix(), BlendColors(ThemeColors().faceDark2, RGB(255, 255, 255), 0.7));
    InitThemeButton(button, 0, true);
    EXPECT_EQ(button.FaceColor(), 0x3F3F3Fu);
    EXPECT_EQ(button.ShadowColor(), ThemeShadowMix());
}

TEST_F(QelButtonTest, LightFaceClampsAtWhite)
{
    ThemeColorSet& theme = ThemeColors();
    const ThemeColorSet saved = theme;
    theme.face = theme.text = RGB(230, 223, 100);
    SetThemeButtonLightFace(button);
    EXPECT_EQ(button.FaceColor(), RGB(255, 255, 132));
    theme = saved;
}

TEST(ShellDlgFont, HeightFollowsTheResolutionAndBoldTakesTheBoldFace)
{
    ui::Font font;
    ui::DisplayScale::Override(96, 96);
    CreateShellDlgFont(font, 0, false, false);
    EXPECT_EQ(font.Desc().height, -12);
    EXPECT_EQ(font.Desc().face, u"MS Shell Dlg");
    ui::DisplayScale::Override(120, 120);
    CreateShellDlgFont(font, 0, true, true);
    EXPECT_EQ(font.Desc().height, -15);
    EXPECT_EQ(font.Desc().face, u"MS Shell Dlg 2");
    EXPECT_EQ(font.Desc().weight, ui::FW_BOLD);
    EXPECT_TRUE(font.Desc().italic);
    ui::DisplayScale::Override(96, 96);
}

} // namespace
} // namespace controls
