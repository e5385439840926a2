// The program's list control: its flat frame follows the parent's colours and
// a selected item's bar is only as wide as its text.

#include "app/controls/QelListCtrl.h"
#include "platform/ui/cmd/MessageMap.h"
#include "platform/ui/ctl/CtlColor.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/SystemColors.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"

#include <QAbstractItemView>

namespace controls {
namespace {

using ui::test::PixelIs;

constexpr COLORREF Selection = RGB(200, 0, 0);

class Dialog : public ui::Wnd {
protected:
    LRESULT OnCtlColorDlg(WPARAM wParam, LPARAM)
    {
        ui::CtlColorDC(wParam)->SetTextColor(RGB(0, 0, 0));
        ui::CtlColorDC(wParam)->SetBkColor(RGB(255, 255, 255));
        return ui::CtlColorAnswer(m_brush);
    }
    UI_DECLARE_MESSAGE_MAP()

private:
    ui::Brush m_brush{RGB(255, 255, 255)};
};
UI_BEGIN_MESSAGE_MAP(Dialog, ui::Wnd)
    UI_ON_MESSAGE(ui::WM_CTLCOLORDLG, OnCtlColorDlg)
UI_END_MESSAGE_MAP()

class QelListCtrlTest : public ui::test::UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(u"", ui::WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 300}, nullptr, 0));
        parent.Widget()->show();
        ASSERT_TRUE(list.CreateEx(ui::WS_EX_CLIENTEDGE, u"", ui::WS_CHILD | ui::WS_VISIBLE | ui::LVS_REPORT,
                                  RECT{10, 10, 310, 210}, &parent, 8));
        list.InsertColumn(0, u"Name", ui::LVCFMT_LEFT, 200);
        list.InsertColumn(1, u"Size", ui::LVCFMT_LEFT, 90);
        list.InsertItem(0, u"IMG_0001.jpg");
        list.SetItemText(0, 1, u"4 MB");
        list.InsertItem(1, u"IMG_0002.jpg");
        list.SetSelectionColors(Selection, RGB(255, 255, 255));
    }
    Dialog parent;
    QelListCtrl list;
};

TEST_F(QelListCtrlTest, FlatFrameFollowsTheDialogsColours)
{
    const QImage shown = ui::test::Render(*list.Widget());
    EXPECT_TRUE(PixelIs(shown, 0, 100, RGB(63, 63, 63)));
    EXPECT_TRUE(PixelIs(shown, 1, 100, RGB(255, 255, 255)));
    list.SetFrameColor(RGB(0, 0, 255));
    list.RecalcFrame();
    EXPECT_TRUE(PixelIs(ui::test::Render(*list.Widget()), 299, 100, RGB(0, 0, 255)));
}

TEST_F(QelListCtrlTest, SelectionBarIsOnlyAsWideAsTheText)
{
    list.SetItemState(0, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
    RECT cell;
    ASSERT_TRUE(list.GetSubItemRect(0, 0, ui::LVIR_BOUNDS, &cell));
    const QImage shown = ui::test::Render(*list.Widget());
    const int y = (cell.top + cell.bottom) / 2 + 2; // client to window: the 2-pixel edge
    int bar = 0;
    for (int x = 0; x < shown.width(); ++x)
        bar += PixelIs(shown, x, y, Selection) ? 1 : 0;
    EXPECT_GT(bar, 20);
    EXPECT_LT(bar, 120) << "not the whole 200-pixel column";
    EXPECT_FALSE(PixelIs(shown, 2 + cell.left + 190, y, Selection));
}

} // namespace
} // namespace controls
