// The program's edit control: its flat frame takes the parent's colours, one
// line is centred in a tall control, Ctrl+A selects everything and multi-line
// edits tell their parent when their text was set.

#include "app/controls/QelEdit.h"
#include "platform/ui/cmd/MessageMap.h"
#include "platform/ui/ctl/CtlColor.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/msgids.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"
#include "platform/ui/wnd/VirtualKeys.h"

#include <QLineEdit>

#include <vector>

namespace controls {
namespace {

using ui::test::PixelIs;

class Parent : public ui::Wnd {
public:
    COLORREF text = RGB(0, 0, 0);
    COLORREF back = RGB(255, 255, 255);
    ui::Brush brush{RGB(255, 255, 255)};
    std::vector<std::pair<UINT, UINT>> commands;

protected:
    LRESULT OnCtlColor(WPARAM wParam, LPARAM)
    {
        ui::CtlColorDC(wParam)->SetTextColor(text);
        ui::CtlColorDC(wParam)->SetBkColor(back);
        brush = ui::Brush(back);
        return ui::CtlColorAnswer(brush);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return Wnd::OnCommand(wParam, lParam);
    }
    UI_DECLARE_MESSAGE_MAP()
};
UI_BEGIN_MESSAGE_MAP(Parent, ui::Wnd)
    UI_ON_MESSAGE(ui::WM_CTLCOLOREDIT, OnCtlColor)
    UI_ON_MESSAGE(ui::WM_CTLCOLORSTATIC, OnCtlColor)
UI_END_MESSAGE_MAP()

class CountingEdit : public QelEdit {
public:
    int calculations = 0;

protected:
    void OnNcCalcSize(RECT& proposed) override
    {
        ++calculations;
        QelEdit::OnNcCalcSize(proposed);
    }
};

class QelEditTest : public ui::test::UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(u"", ui::WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 200}, nullptr, 0));
        parent.Widget()->show();
    }
    void Make(QelEdit& edit, RECT rc, DWORD style = 0)
    {
        ASSERT_TRUE(edit.CreateEx(ui::WS_EX_CLIENTEDGE, u"", ui::WS_CHILD | ui::WS_VISIBLE | style, rc, &parent, 5));
    }
    Parent parent;
};

TEST_F(QelEditTest, FlatFrameMixesTheParentsTextAndBackground)
{
    QelEdit edit;
    Make(edit, RECT{10, 10, 110, 34});
    EXPECT_EQ(edit.FrameColour(), RGB(63, 63, 63));
    QImage shown = ui::test::Render(*edit.Widget());
    EXPECT_TRUE(PixelIs(shown, 0, 0, RGB(63, 63, 63)));
    EXPECT_TRUE(PixelIs(shown, 99, 23, RGB(63, 63, 63)));
    EXPECT_TRUE(PixelIs(shown, 1, 12, RGB(255, 255, 255)));

    parent.text = RGB(200, 200, 200);
    parent.back = RGB(40, 40, 40);
    edit.EnableWindow(FALSE);
    edit.RecalcFrame();
    shown = ui::test::Render(*edit.Widget());
    EXPECT_TRUE(PixelIs(shown, 0, 10, RGB(160, 160, 160))) << "0.75 × 200 + 0.25 × 40";
    EXPECT_TRUE(PixelIs(shown, 1, 10, RGB(40, 40, 40)));
    EXPECT_TRUE(PixelIs(shown, 50, 12, RGB(40, 40, 40))) << "the text field takes the parent's background";

    edit.SetBorderColor(RGB(0, 0, 255));
    edit.RecalcFrame();
    shown = ui::test::Render(*edit.Widget());
    EXPECT_TRUE(PixelIs(shown, 0, 10, RGB(0, 0, 255)));
}

TEST_F(QelEditTest, CtrlAAloneSelectsEverything)
{
    QelEdit edit;
    Make(edit, RECT{10, 10, 110, 34});
    edit.SetWindowText(u"some text");
    EXPECT_EQ(edit.GetWindowText(), u"some text");
    struct Case {
        Qt::KeyboardModifiers mods;
        bool consumed;
    };
    for (const Case& c : {Case{Qt::ControlModifier, true}, Case{Qt::ControlModifier | Qt::ShiftModifier, false},
                          Case{Qt::NoModifier, false}}) {
        ui::RecordModifiers(c.mods, Qt::NoButton);
        ui::Msg msg;
        msg.hwnd = edit.GetSafeHwnd();
        msg.message = ui::WM_KEYDOWN;
        msg.wParam = 'A';
        EXPECT_EQ(edit.PreTranslateMessage(msg) != FALSE, c.consumed);
    }
    ui::RecordModifiers(Qt::NoModifier, Qt::NoButton);
    EXPECT_EQ(static_cast<QLineEdit*>(edit.Widget())->selectedText(), QStringLiteral("some text"));
}

TEST_F(QelEditTest, CentringForcesOneFrameChangeUntilTheBandsAreReset)
{
    CountingEdit edit;
    Make(edit, RECT{10, 10, 110, 60});
    edit.SetCenterVertically(TRUE);
    const int before = edit.calculations;
    edit.SendMessage(ui::WM_GETDLGCODE);
    EXPECT_EQ(edit.calculations, before + 1);
    edit.SendMessage(ui::WM_ERASEBKGND);
    edit.SendMessage(ui::WM_GETDLGCODE);
    EXPECT_EQ(edit.calculations, before + 1);
    const RECT upper = edit.UpperBand();
    const RECT lower = edit.LowerBand();
    EXPECT_EQ(upper.top, 2);
    EXPECT_EQ(lower.bottom, 48);
    EXPECT_EQ(upper.bottom - upper.top, lower.bottom - lower.top);
    RECT client;
    edit.GetClientRect(&client);
    EXPECT_EQ(client.bottom, 46 - 2 * (upper.bottom - upper.top));

    edit.ResetCenteringBands();
    edit.SendMessage(ui::WM_ERASEBKGND);
    EXPECT_EQ(edit.calculations, before + 2);
}

TEST_F(QelEditTest, ALowControlKeepsItsWholeClientArea)
{
    QelEdit edit;
    Make(edit, RECT{10, 10, 110, 14});
    edit.SetCenterVertically(TRUE);
    edit.SendMessage(ui::WM_GETDLGCODE);
    RECT client;
    edit.GetClientRect(&client);
    EXPECT_EQ(client.bottom, 0);
    EXPECT_EQ(edit.UpperBand().bottom, edit.UpperBand().top);
}

TEST_F(QelEditTest, OnlyMultiLineEditsNoticeSetText)
{
    QelEdit single;
    QelEdit multi;
    Make(single, RECT{10, 10, 110, 34});
    Make(multi, RECT{10, 40, 110, 100}, ui::ES_MULTILINE);
    single.SetNotifyOnSetText(TRUE);
    multi.SetNotifyOnSetText(TRUE);
    parent.commands.clear();
    single.SetWindowText(u"one");
    EXPECT_TRUE(parent.commands.empty());
    multi.SetWindowText(u"two\nlines");
    ASSERT_EQ(parent.commands.size(), 1u);
    EXPECT_EQ(parent.commands[0], (std::pair<UINT, UINT>{5, 0x0400}));
    EXPECT_EQ(multi.GetWindowText(), u"two\nlines");
}

} // namespace
} // namespace controls
