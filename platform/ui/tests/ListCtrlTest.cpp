// The list view the window code drives: items, sub-items, data and state,
// geometry, click and change notifications, and custom draw whose answers
// change colours, skip the default drawing or ask for sub-items.

#include "platform/ui/cmd/MessageMap.h"
#include "platform/ui/ctl/ListCtrl.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/ImageList.h"
#include "platform/ui/msgids.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"

#include <QAbstractItemView>
#include <QTest>

#include <vector>

namespace ui {
namespace {

using test::PixelIs;

constexpr COLORREF Green = RGB(0, 200, 0);
constexpr COLORREF Blue = RGB(0, 0, 220);
constexpr COLORREF Yellow = RGB(250, 230, 0);

class ListParent : public Wnd {
public:
    std::vector<NMITEMACTIVATE> clicks;
    std::vector<NMLISTVIEW> changes;

protected:
    void OnClick(NMHDR* h, LRESULT*) { clicks.push_back(*reinterpret_cast<NMITEMACTIVATE*>(h)); }
    void OnChanged(NMHDR* h, LRESULT*) { changes.push_back(*reinterpret_cast<NMLISTVIEW*>(h)); }
    UI_DECLARE_MESSAGE_MAP()
};
UI_BEGIN_MESSAGE_MAP(ListParent, Wnd)
    UI_ON_NOTIFY(NM_CLICK, 9, OnClick)
    UI_ON_NOTIFY(LVN_ITEMCHANGED, 9, OnChanged)
UI_END_MESSAGE_MAP()

// Row 0 gets a green background, row 1 is painted by the owner alone, row 2
// asks for its sub-items and paints sub-item 1 blue.
class PaintingList : public ListCtrl {
public:
    std::vector<std::pair<DWORD, int>> stages; // stage, item

protected:
    void OnCustomDraw(NMHDR* h, LRESULT* result)
    {
        auto& cd = *reinterpret_cast<NMLVCUSTOMDRAW*>(h);
        const int item = static_cast<int>(cd.nmcd.dwItemSpec);
        stages.emplace_back(cd.nmcd.dwDrawStage, cd.nmcd.dwDrawStage == CDDS_PREPAINT ? -1 : item);
        *result = CDRF_DODEFAULT;
        if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) {
            *result = CDRF_NOTIFYITEMDRAW;
        } else if (cd.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
            if (item == 0)
                cd.clrTextBk = Green;
            if (item == 1) {
                cd.nmcd.hdc->FillSolidRect(cd.nmcd.rc, Yellow);
                *result = CDRF_SKIPDEFAULT;
            }
            if (item == 2)
                *result = CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        } else if (cd.nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM) && cd.iSubItem == 1) {
            cd.clrTextBk = Blue;
        }
    }
    UI_DECLARE_MESSAGE_MAP()
};
UI_BEGIN_MESSAGE_MAP(PaintingList, ListCtrl)
    UI_ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
UI_END_MESSAGE_MAP()

class ListView : public test::UiTest {
protected:
    ListParent parent;
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(u"", WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 300}, nullptr, 0));
    }
    static void Fill(ListCtrl& list)
    {
        ASSERT_EQ(list.InsertColumn(0, u"Name", LVCFMT_LEFT, 120), 0);
        ASSERT_EQ(list.InsertColumn(1, u"Size", LVCFMT_RIGHT, 80), 1);
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(list.InsertItem(i, u"item"), i);
            list.SetItemText(i, 1, u"12");
            list.SetItemData(i, 100 + i);
        }
    }
};

TEST_F(ListView, ItemsSubItemsDataAndState)
{
    ListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 300, 200}, &parent, 9));
    Fill(list);
    EXPECT_EQ(list.InsertItem(50, u"last"), 3); // past the end appends
    EXPECT_EQ(list.InsertItem(0, u"first"), 0);
    EXPECT_EQ(list.GetItemCount(), 5);
    EXPECT_EQ(list.GetItemText(0, 0), u"first");
    EXPECT_EQ(list.GetItemText(1, 1), u"12");
    EXPECT_EQ(list.GetItemText(1, 5), u"");
    EXPECT_EQ(list.GetItemData(2), 101u);
    EXPECT_FALSE(list.SetItemText(9, 0, u"x"));

    ASSERT_TRUE(list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
    ASSERT_TRUE(list.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(list.GetItemState(2, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(list.GetNextItem(2, LVNI_SELECTED), 4);
    EXPECT_EQ(list.GetNextItem(4, LVNI_SELECTED), -1);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 2);
    ASSERT_GE(parent.changes.size(), 2u);
    EXPECT_EQ(parent.changes[0].iItem, 2);
    EXPECT_EQ(parent.changes[0].uOldState, 0u);
    EXPECT_EQ(parent.changes[0].uNewState, LVIS_SELECTED | LVIS_FOCUSED) << "both bits set together, told together";
    EXPECT_EQ(parent.changes[0].lParam, 101);

    ASSERT_TRUE(list.SetItemState(2, 0, LVIS_SELECTED));
    EXPECT_EQ(parent.changes.back().iItem, 2);
    EXPECT_EQ(parent.changes.back().uOldState, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(parent.changes.back().uNewState, LVIS_FOCUSED);
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemText(0, 0), u"item");
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ListView, CustomDrawAnswersShapeThePaint)
{
    PaintingList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 300, 200}, &parent, 9));
    Fill(list);
    parent.Widget()->show();
    test::Drain();
    list.stages.clear();
    const QImage shown = test::Render(*list.Widget());

    RECT row0, row1, row2name, row2size;
    ASSERT_TRUE(list.GetItemRect(0, &row0, LVIR_BOUNDS));
    ASSERT_TRUE(list.GetItemRect(1, &row1, LVIR_BOUNDS));
    ASSERT_TRUE(list.GetSubItemRect(2, 0, LVIR_BOUNDS, &row2name));
    ASSERT_TRUE(list.GetSubItemRect(2, 1, LVIR_BOUNDS, &row2size));
    EXPECT_TRUE(PixelIs(shown, row0.right - 2, row0.top + 1, Green));
    // The owner's fill, and no default text over it anywhere in the row.
    for (int x = row1.left; x < row1.right; x += 3)
        for (int y = row1.top; y < row1.bottom; ++y)
            ASSERT_TRUE(PixelIs(shown, x, y, Yellow)) << x << "," << y;
    EXPECT_TRUE(PixelIs(shown, row2size.left + 2, row2size.top + 1, Blue));
    EXPECT_TRUE(PixelIs(shown, row2name.left + 1, row2name.top + 1, RGB(255, 255, 255)));

    const std::vector<std::pair<DWORD, int>> expected = {
        {CDDS_PREPAINT, -1},
        {CDDS_ITEMPREPAINT, 0},
        {CDDS_ITEMPREPAINT, 1},
        {CDDS_ITEMPREPAINT, 2},
        {CDDS_ITEMPREPAINT | CDDS_SUBITEM, 2},
        {CDDS_ITEMPREPAINT | CDDS_SUBITEM, 2},
        {CDDS_ITEMPOSTPAINT, 2},
    };
    EXPECT_EQ(list.stages, expected);
}

TEST_F(ListView, ClicksHitTestsAndRectangles)
{
    ListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 300, 200}, &parent, 9));
    ImageList small(16, 16);
    QImage strip(32, 16, QImage::Format_RGB32);
    strip.fill(Qt::red);
    small.Add(strip);
    list.SetImageList(&small, LVSIL_SMALL);
    Fill(list);
    list.InsertItem(3, u"pictured", 1);
    parent.Widget()->show();
    test::Drain();

    RECT bounds, icon, label;
    ASSERT_TRUE(list.GetItemRect(3, &bounds, LVIR_BOUNDS));
    ASSERT_TRUE(list.GetItemRect(3, &icon, LVIR_ICON));
    ASSERT_TRUE(list.GetItemRect(3, &label, LVIR_LABEL));
    EXPECT_EQ(Rect(icon).Width(), 16);
    EXPECT_EQ(label.left, icon.right);
    EXPECT_EQ(Rect(bounds).Width(), 200); // both columns
    EXPECT_FALSE(list.GetItemRect(7, &bounds, LVIR_BOUNDS));
    const POINT centre{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    EXPECT_EQ(list.HitTest(centre), 3);
    EXPECT_EQ(list.HitTest({10, 190}), -1);

    RECT size;
    ASSERT_TRUE(list.GetSubItemRect(3, 1, LVIR_BOUNDS, &size));
    QWidget* viewport = list.View()->viewport();
    const QPoint onItem = viewport->mapFrom(list.Widget(), QPoint((size.left + size.right) / 2, centre.y));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, onItem);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(10, viewport->height() - 5));
    ASSERT_EQ(parent.clicks.size(), 2u);
    EXPECT_EQ(parent.clicks[0].iItem, 3);
    EXPECT_EQ(parent.clicks[0].iSubItem, 1);
    EXPECT_EQ(parent.clicks[1].iItem, -1);
}

} // namespace
} // namespace ui
