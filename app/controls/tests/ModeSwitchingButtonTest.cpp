// The mode bar's button: two-part faces by state, the hover glow, the label
// colour of each state and the ideal size.

#include "app/controls/ModeSwitchingButton.h"
#include "platform/ui/gfx/DisplayScale.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>

namespace controls {
namespace {

using ui::test::PixelIs;

constexpr ui::ARGB Opaque(COLORREF c) { return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

class ModeSwitchingButtonTest : public ui::test::UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(u"", ui::WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 100}, nullptr, 0));
        parent.Widget()->show();
        ASSERT_TRUE(button.Create(u"Develop", ui::WS_CHILD | ui::WS_VISIBLE, RECT{0, 0, 120, 40}, &parent, 1));
        ModeSwitchingButton::Colours colours;
        for (int i = 0; i < ModeSwitchingButton::ColourCount; ++i)
            colours[i] = Opaque(RGB(10 * i, 5 * i, 100));
        colours[2] = Opaque(RGB(255, 255, 0));
        button.SetColors(colours);
        button.SetHorizontalPadding(20);
    }
    COLORREF Colour(int i) const { return RGB(10 * i, 5 * i, 100); }
    QImage Shown() { return ui::test::Render(*button.Widget()); }

    ui::Wnd parent;
    ModeSwitchingButton button;
};

TEST_F(ModeSwitchingButtonTest, FacesUseTheirStateColoursInTwoParts)
{
    struct Case {
        const char* state;
        std::function<void()> set;
        int first;
    };
    const Case cases[] = {
        {"normal", [] {}, 3},
        {"pressed", [&] { button.Button()->setDown(true); }, 11},
        {"selected", [&] { button.Button()->setDown(false), button.SetSelected(true); }, 7},
    };
    for (const Case& c : cases) {
        c.set();
        const QImage shown = Shown();
        EXPECT_TRUE(PixelIs(shown, 60, 1, Colour(c.first), 3)) << c.state;
        EXPECT_TRUE(PixelIs(shown, 4, 19, Colour(c.first + 1), 8)) << c.state;
        EXPECT_TRUE(PixelIs(shown, 4, 20, Colour(c.first + 2), 8)) << c.state;
        EXPECT_TRUE(PixelIs(shown, 60, 38, Colour(c.first + 3), 3)) << c.state;
        EXPECT_TRUE(PixelIs(shown, 0, 0, Colour(0))) << c.state;
    }
}

TEST_F(ModeSwitchingButtonTest, HoverAddsTheGlowAndTheHoverLabelColour)
{
    EXPECT_EQ(button.GlowWidth(), 5);
    QImage shown = Shown();
    EXPECT_TRUE(PixelIs(shown, 1, 10, Colour(3), 40));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button.Widget(), &enter);
    shown = Shown();
    EXPECT_TRUE(PixelIs(shown, 1, 10, RGB(255, 255, 0), 40));
    int hoverText = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 20; x < 100; ++x)
            hoverText += PixelIs(shown, x, y, Colour(16), 10) ? 1 : 0;
    EXPECT_GT(hoverText, 10) << "label in the hover colour";
}

TEST_F(ModeSwitchingButtonTest, IdealSizeIsTheLabelPlusPaddings)
{
    button.SetVerticalPadding(4);
    RECT rc{5, 5, 0, 0};
    button.GetIdealSize(&rc);
    const QFontMetricsF metrics(ui::Font().ToQFont());
    const QSizeF label = metrics.size(Qt::TextShowMnemonic | Qt::TextSingleLine, QStringLiteral("Develop"));
    EXPECT_EQ(rc.right - 5, static_cast<LONG>(label.width() + 40));
    EXPECT_EQ(rc.bottom - 5, static_cast<LONG>(label.height() + 8));

    ui::Icon icon;
    QImage picture(24, 24, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::red);
    icon.AddImage(picture);
    button.SetIcon(&icon);
    RECT withIcon{0, 0, 0, 0};
    button.GetIdealSize(&withIcon);
    EXPECT_EQ(withIcon.right, static_cast<LONG>(label.width() + 40 + ui::DisplayScale::ScaleStepped(24)));
    button.ShowIcon(false);
    button.GetIdealSize(&withIcon);
    EXPECT_EQ(withIcon.right, static_cast<LONG>(label.width() + 40));
}

} // namespace
} // namespace controls
