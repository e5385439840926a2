// The owner-drawn push button: its setters' answers, the colour shift, which
// image each state shows, where the image goes, and what a click does in
// check-box and menu mode.

#include "app/controls/ButtonImages.h"
#include "app/controls/ButtonST.h"
#include "platform/ui/cmd/Menu.h"
#include "platform/ui/cmd/MessageMap.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/res/Templates.h"
#include "platform/ui/msgids.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QTest>

#include <vector>

namespace controls {
namespace {

using ui::test::PixelIs;

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Grey = RGB(76, 76, 76);
constexpr COLORREF Blue = RGB(0, 0, 255);

class Parent : public ui::Wnd {
public:
    std::vector<std::pair<UINT, UINT>> commands; // id, code

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return Wnd::OnCommand(wParam, lParam);
    }
};

QImage Square(COLORREF colour, int side = 16)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(ui::ToQColor(colour));
    return image;
}

class ButtonSTTest : public ui::test::UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(u"", ui::WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 200}, nullptr, 0));
        parent.Widget()->show();
    }
    void Make(ButtonST& button, std::u16string_view caption, DWORD style = ui::BS_PUSHBUTTON, UINT id = 7)
    {
        ASSERT_TRUE(button.Create(caption, ui::WS_CHILD | ui::WS_VISIBLE | style, RECT{10, 10, 90, 50}, &parent, id));
        button.SetColor(ButtonST::BTNST_COLOR_BK_OUT, Blue, false);
    }
    static void Hover(ButtonST& button, bool in)
    {
        QEvent event(in ? QEvent::Enter : QEvent::Leave);
        QApplication::sendEvent(button.Widget(), &event);
    }

    Parent parent;
};

TEST_F(ButtonSTTest, SettersAnswerTheirResultCodes)
{
    ButtonST button;
    Make(button, u"Go");
    COLORREF colour = 0;
    EXPECT_EQ(button.SetAlignment(3), ButtonST::BTNST_OK);
    EXPECT_EQ(button.SetAlignment(4), ButtonST::BTNST_INVALIDALIGN);
    EXPECT_EQ(button.SetPressedShift(1), ButtonST::BTNST_OK);
    EXPECT_EQ(button.SetPressedShift(2), ButtonST::BTNST_INVALIDPRESSEDSTYLE);
    EXPECT_EQ(button.SetColor(6, Red), ButtonST::BTNST_INVALIDINDEX);
    EXPECT_EQ(button.GetColor(6, &colour), ButtonST::BTNST_INVALIDINDEX);
    EXPECT_EQ(button.ShiftColor(2, 256), ButtonST::BTNST_BADPARAM);
    EXPECT_EQ(button.ShiftColor(9, 10), ButtonST::BTNST_INVALIDINDEX);
    EXPECT_EQ(button.SetIcon(999999, SIZE{16, 16}, 0, SIZE{}), ButtonST::BTNST_INVALIDRESOURCE);
    EXPECT_EQ(button.SetCheck(1), ButtonST::BTNST_OK);
    EXPECT_EQ(button.GetCheck(), 0) << "a push button has no checked state";
}

TEST_F(ButtonSTTest, ShiftColorKeepsTheHueByMovingEveryChannelAlike)
{
    ButtonST button;
    Make(button, u"Go");
    struct Case {
        COLORREF from;
        short offset;
        COLORREF to;
    };
    for (const Case& c : {Case{RGB(240, 100, 50), 64, RGB(255, 115, 65)}, Case{RGB(10, 100, 50), -64, RGB(0, 90, 40)},
                          Case{RGB(10, 100, 50), 30, RGB(40, 130, 80)}}) {
        button.SetColor(2, c.from, false);
        button.ShiftColor(2, c.offset, false);
        COLORREF result = 0;
        button.GetColor(2, &result);
        EXPECT_EQ(result, c.to);
    }
}

TEST_F(ButtonSTTest, FlatButtonShowsTheGreyCopyUntilHovered)
{
    ButtonST button;
    Make(button, u"");
    button.SetIcon(Square(Red), ButtonST::BTNST_AUTO_GRAY);
    QImage shown = ui::test::Render(*button.Widget());
    EXPECT_TRUE(PixelIs(shown, 40, 20, Grey));
    EXPECT_TRUE(PixelIs(shown, 5, 5, Blue));
    Hover(button, true);
    shown = ui::test::Render(*button.Widget());
    EXPECT_TRUE(PixelIs(shown, 40, 20, Red));
    Hover(button, false);
    button.Button()->setDown(true);
    shown = ui::test::Render(*button.Widget());
    EXPECT_TRUE(PixelIs(shown, 41, 21, Red)) << "pressed shows the first image, shifted";
}

TEST_F(ButtonSTTest, CheckBoxShowsItsSecondImageUncheckedAndDoesNotShiftChecked)
{
    ButtonST button;
    Make(button, u"", ui::BS_AUTOCHECKBOX);
    ASSERT_TRUE(button.IsCheckBox());
    button.SetColor(ButtonST::BTNST_COLOR_BK_IN, RGB(0, 200, 0), false);
    button.SetIcon(Square(Red, 10), Square(Blue, 10));
    Hover(button, true);
    QImage shown = ui::test::Render(*button.Widget());
    EXPECT_TRUE(PixelIs(shown, 35, 15, Blue)) << "hovered but unchecked";
    EXPECT_TRUE(PixelIs(shown, 34, 14, RGB(0, 200, 0)));

    QTest::mouseClick(button.Button(), Qt::LeftButton);
    EXPECT_EQ(button.GetCheck(), 1);
    shown = ui::test::Render(*button.Widget());
    EXPECT_TRUE(PixelIs(shown, 35, 15, Red));
    EXPECT_TRUE(PixelIs(shown, 44, 24, Red)) << "checked paints pressed without moving the image";
    EXPECT_FALSE(PixelIs(shown, 45, 25, Red));
    ASSERT_FALSE(parent.commands.empty());
    EXPECT_EQ(parent.commands.back(), (std::pair<UINT, UINT>{7, ui::BN_CLICKED}));
}

TEST_F(ButtonSTTest, DisabledButtonDrawsItsDisabledIconInFullColour)
{
    ButtonST button;
    Make(button, u"");
    button.SetIcon(Square(Red), ButtonST::BTNST_AUTO_GRAY);
    button.SetDisabledIcon(Square(RGB(0, 160, 0)));
    button.EnableWindow(FALSE);
    const QImage shown = ui::test::Render(*button.Widget());
    EXPECT_TRUE(PixelIs(shown, 40, 20, RGB(0, 160, 0)));
}

TEST_F(ButtonSTTest, ImagePlacementFollowsTheAlignment)
{
    ButtonST button;
    Make(button, u"");
    button.SetIcon(Square(Red, 10), QImage());
    button.SetAlignment(ButtonST::ST_ALIGN_HORIZ_RIGHT);
    QImage shown = ui::test::Render(*button.Widget());
    EXPECT_TRUE(PixelIs(shown, 35, 0, Red)) << "right alignment without caption keeps the top edge";
    EXPECT_TRUE(PixelIs(shown, 35, 10, Blue));

    button.SetWindowText(u"Wide caption");
    button.SetAlignment(ButtonST::ST_ALIGN_HORIZ);
    shown = ui::test::Render(*button.Widget());
    EXPECT_TRUE(PixelIs(shown, 3, 15, Red)) << "image at the left margin before a caption";
    EXPECT_TRUE(PixelIs(shown, 2, 15, Blue));
}

TEST_F(ButtonSTTest, MenuClickPostsTheChosenCommandToTheOwner)
{
    ButtonST button;
    Make(button, u"More");
    ui::MenuTemplate tmpl;
    tmpl.items.push_back({u"Sub", 0, false, false, false, false, {{u"First", 4101, false, false, false, false, {}}}});
    button.SetMenu(std::make_unique<ui::Menu>(tmpl), &parent);
    ui::Menu::SetTrackSink([](ui::Menu&) { return 4101u; });
    QTest::mouseClick(button.Button(), Qt::LeftButton);
    ui::Menu::SetTrackSink(nullptr);
    ui::test::Drain();
    ASSERT_GE(parent.commands.size(), 2u);
    EXPECT_EQ(parent.commands.front(), (std::pair<UINT, UINT>{7, ui::BN_CLICKED}));
    EXPECT_EQ(parent.commands.back(), (std::pair<UINT, UINT>{4101, 0}));
}

TEST(ButtonImages, GreyAndDarkerCopiesAndMasks)
{
    const QImage red = Square(RGB(200, 100, 40), 2);
    EXPECT_EQ(GreyCopy(red).pixel(0, 0), qRgb(123, 123, 123));
    EXPECT_EQ(DarkerCopy(red).pixel(0, 0), qRgb(150, 75, 30));
    EXPECT_EQ(qAlpha(MaskedCopy(Square(RGB(255, 0, 255), 2), RGB(255, 0, 255)).pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(MaskedCopy(red, RGB(255, 0, 255)).pixel(1, 1)), 255);
}

} // namespace
} // namespace controls
