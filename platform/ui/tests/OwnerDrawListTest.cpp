// List boxes whose window draws the items: each item is measured and drawn
// with its number, state, data and what changed since it was last drawn; the
// parent may measure and draw them instead; the list operations and their
// messages answer as the window code expects.

#include "platform/ui/ctl/OwnerDrawListBox.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/msgids.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"

#include <QListWidget>
#include <QTest>

#include <algorithm>
#include <vector>

namespace ui {
namespace {

using test::PixelIs;

struct Drawn {
    UINT item;
    UINT action;
    UINT state;
    RECT rc;
};

// Items carry a colour as their data and are as high as 10 + 4 × their number.
class SwatchList : public OwnerDrawListBox {
public:
    std::vector<UINT> measured;
    std::vector<Drawn> drawn;
    std::vector<DeleteItemStruct> deleted;

    const Drawn* LastDrawOf(UINT item) const
    {
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
            if (it->item == item)
                return &*it;
        return nullptr;
    }

protected:
    void DrawItem(DrawItemStruct& dis) override
    {
        drawn.push_back({dis.itemID, dis.itemAction, dis.itemState, dis.rcItem});
        dis.hDC->FillSolidRect(dis.rcItem, dis.itemState & ODS_SELECTED ? RGB(0, 0, 0) : static_cast<COLORREF>(dis.itemData));
    }
    void MeasureItem(MeasureItemStruct& mis) override
    {
        measured.push_back(mis.itemID);
        mis.itemHeight = 10 + 4 * mis.itemID;
    }
    void DeleteItem(DeleteItemStruct& dis) override { deleted.push_back(dis); }
};

// A dialog-like parent that paints and sizes the items of its lists itself.
class DrawingParent : public Wnd {
public:
    bool answer = false;
    std::vector<UINT> messages;
    std::vector<UINT> commands;

protected:
    LRESULT OnDrawItem(WPARAM, LPARAM lParam)
    {
        messages.push_back(WM_DRAWITEM);
        auto* dis = reinterpret_cast<DrawItemStruct*>(lParam);
        if (answer)
            dis->hDC->FillSolidRect(dis->rcItem, RGB(255, 255, 0));
        return answer;
    }
    LRESULT OnMeasureItem(WPARAM, LPARAM lParam)
    {
        messages.push_back(WM_MEASUREITEM);
        if (answer)
            reinterpret_cast<MeasureItemStruct*>(lParam)->itemHeight = 25;
        return answer;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(HIWORD(wParam));
        return TRUE;
    }
    UI_DECLARE_MESSAGE_MAP()
};
UI_BEGIN_MESSAGE_MAP(DrawingParent, Wnd)
    UI_ON_MESSAGE(WM_DRAWITEM, OnDrawItem)
    UI_ON_MESSAGE(WM_MEASUREITEM, OnMeasureItem)
UI_END_MESSAGE_MAP()

constexpr COLORREF Colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};

class OwnerDrawList : public test::UiTest {
protected:
    DrawingParent parent;
    void SetUp() override { ASSERT_TRUE(parent.Create(u"", WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 200}, nullptr, 0)); }
    void Make(SwatchList& list, DWORD style)
    {
        ASSERT_TRUE(list.Create(u"", WS_CHILD | WS_VISIBLE | style, RECT{0, 0, 150, 120}, &parent, 9));
        for (COLORREF c : Colours)
            list.SetItemData(list.AddString(u"swatch"), c);
        parent.Widget()->show();
        test::Drain();
    }
    static QImage Viewport(SwatchList& list) { return test::Render(*list.List()->viewport()); }
};

TEST_F(OwnerDrawList, ItemsAreMeasuredAndDrawnWithTheirDataInFixedAndVariableLists)
{
    struct Case {
        DWORD style;
        std::vector<int> heights;
        std::vector<UINT> measuredIds;
    };
    const Case cases[] = {
        {LBS_OWNERDRAWFIXED, {10, 10, 10}, {0}},          // one measurement for every item
        {LBS_OWNERDRAWVARIABLE, {10, 14, 18}, {0, 1, 2}}, // one per item
    };
    for (const Case& c : cases) {
        SwatchList list;
        Make(list, c.style);
        const QImage image = Viewport(list);
        EXPECT_EQ(list.measured, c.measuredIds);
        for (int i = 0; i < 3; ++i) {
            RECT rc{};
            ASSERT_EQ(list.GetItemRect(i, &rc), LB_OKAY);
            EXPECT_EQ(rc.bottom - rc.top, c.heights[static_cast<size_t>(i)]);
            EXPECT_EQ(list.GetItemHeight(i), c.heights[static_cast<size_t>(i)]);
            EXPECT_TRUE(PixelIs(image, 5, (rc.top + rc.bottom) / 2, Colours[i]));
            const Drawn* d = list.LastDrawOf(static_cast<UINT>(i));
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(list.GetItemData(i), static_cast<DWORD_PTR>(Colours[i]));
            EXPECT_TRUE(d->action & ODA_DRAWENTIRE);
        }
        // A set height replaces the measurement.
        ASSERT_EQ(list.SetItemHeight(1, 30), LB_OKAY);
        RECT rc{};
        list.GetItemRect(1, &rc);
        EXPECT_EQ(rc.bottom - rc.top, 30);
        EXPECT_EQ(list.SetItemHeight(1, 300), LB_ERR);
    }
}

TEST_F(OwnerDrawList, SelectionAndFocusChangesReachTheDrawingCode)
{
    SwatchList list;
    Make(list, LBS_OWNERDRAWFIXED);
    list.SetCurSel(0);
    Viewport(list);
    list.drawn.clear();

    list.SetCurSel(1);
    const QImage image = Viewport(list);
    const Drawn* was = list.LastDrawOf(0);
    const Drawn* now = list.LastDrawOf(1);
    const Drawn* untouched = list.LastDrawOf(2);
    ASSERT_TRUE(was && now && untouched);
    EXPECT_TRUE(now->state & ODS_SELECTED);
    EXPECT_EQ(now->action & (ODA_DRAWENTIRE | ODA_SELECT), ODA_DRAWENTIRE | ODA_SELECT);
    EXPECT_FALSE(was->state & ODS_SELECTED);
    EXPECT_TRUE(was->action & ODA_SELECT);
    EXPECT_EQ(untouched->action, ODA_DRAWENTIRE);
    EXPECT_TRUE(PixelIs(image, 5, (now->rc.top + now->rc.bottom) / 2, RGB(0, 0, 0)));
    EXPECT_TRUE(PixelIs(image, 5, (was->rc.top + was->rc.bottom) / 2, Colours[0]));

    // A change already drawn is not reported again.
    list.drawn.clear();
    Viewport(list);
    EXPECT_EQ(list.LastDrawOf(1)->action, ODA_DRAWENTIRE);

    // The keyboard's item: focus bit and the caret move's action.
    parent.Widget()->activateWindow();
    list.List()->setFocus();
    ASSERT_TRUE(test::WaitFor([&] { return list.List()->hasFocus(); }));
    list.SetCaretIndex(2);
    list.drawn.clear();
    Viewport(list);
    EXPECT_TRUE(list.LastDrawOf(2)->state & ODS_FOCUS);
    EXPECT_TRUE(list.LastDrawOf(2)->action & ODA_FOCUS);
    EXPECT_EQ(list.GetCurSel(), 1); // the caret moved, the selection stayed

    list.EnableWindow(FALSE);
    list.drawn.clear();
    Viewport(list);
    EXPECT_TRUE(list.LastDrawOf(0)->state & ODS_DISABLED);
}

TEST_F(OwnerDrawList, AParentThatDrawsTheItemsKeepsThemFromTheList)
{
    for (bool answer : {true, false}) {
        parent.answer = answer;
        parent.messages.clear();
        SwatchList list;
        Make(list, LBS_OWNERDRAWVARIABLE);
        const QImage image = Viewport(list);
        EXPECT_EQ(std::count(parent.messages.begin(), parent.messages.end(), WM_MEASUREITEM), 3);
        EXPECT_GE(std::count(parent.messages.begin(), parent.messages.end(), WM_DRAWITEM), 3);
        RECT rc{};
        list.GetItemRect(2, &rc);
        if (answer) {
            EXPECT_TRUE(list.drawn.empty());
            EXPECT_TRUE(list.measured.empty());
            EXPECT_EQ(rc.bottom - rc.top, 25);
            EXPECT_TRUE(PixelIs(image, 5, rc.top + 2, RGB(255, 255, 0)));
        } else {
            EXPECT_FALSE(list.drawn.empty());
            EXPECT_EQ(rc.bottom - rc.top, 18);
            EXPECT_TRUE(PixelIs(image, 5, rc.top + 2, Colours[2]));
        }
    }
}

TEST_F(OwnerDrawList, MessagesAnswerAsTheWindowCodeExpects)
{
    SwatchList list;
    ASSERT_TRUE(list.Create(u"", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_EXTENDEDSEL, RECT{0, 0, 150, 120}, &parent, 9));
    // Without LBS_HASSTRINGS the added value is the item's data.
    for (LPARAM data : {LPARAM{111}, LPARAM{222}, LPARAM{333}})
        list.SendMessage(LB_ADDSTRING, 0, data);
    EXPECT_EQ(list.SendMessage(LB_INSERTSTRING, 1, 444), 1);
    EXPECT_EQ(list.SendMessage(LB_GETCOUNT), 4);
    EXPECT_EQ(list.SendMessage(LB_GETITEMDATA, 1), 444);
    EXPECT_EQ(list.SendMessage(LB_GETITEMDATA, 3), 333);
    EXPECT_EQ(list.SendMessage(LB_SETITEMDATA, 9, 1), LB_ERR);
    EXPECT_EQ(list.SendMessage(LB_INSERTSTRING, 7, 1), LB_ERR);
    EXPECT_EQ(list.SendMessage(LB_GETITEMDATA, 4), LB_ERR);

    // Several selectable rows: select all, then take one away.
    EXPECT_EQ(list.SendMessage(LB_SETCURSEL, 0), LB_ERR);
    EXPECT_EQ(list.SendMessage(LB_SETSEL, TRUE, -1), LB_OKAY);
    EXPECT_EQ(list.SendMessage(LB_SETSEL, FALSE, 2), LB_OKAY);
    EXPECT_EQ(list.SendMessage(LB_GETSELCOUNT), 3);
    int items[8] = {};
    EXPECT_EQ(list.SendMessage(LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(items)), 3);
    EXPECT_EQ(std::vector<int>(items, items + 3), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(list.SendMessage(LB_GETSELITEMS, 2, reinterpret_cast<LPARAM>(items)), 2); // never past the room given
    EXPECT_EQ(list.SendMessage(LB_GETSEL, 2), 0);
    EXPECT_GT(list.SendMessage(LB_GETSEL, 3), 0);

    // Points: on an item, and below the last one.
    parent.Widget()->show();
    test::Drain();
    RECT rc{};
    list.SendMessage(LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rc));
    const LRESULT on = list.SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(5, rc.top + 1));
    EXPECT_EQ(LOWORD(on), 2);
    EXPECT_EQ(HIWORD(on), 0);
    const LRESULT below = list.SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 110));
    EXPECT_EQ(LOWORD(below), 3);
    EXPECT_EQ(HIWORD(below), 1);

    // Every item leaves through DeleteItem with its data.
    EXPECT_EQ(list.SendMessage(LB_DELETESTRING, 1), 3);
    list.SendMessage(LB_RESETCONTENT);
    std::vector<ULONG_PTR> gone;
    for (const DeleteItemStruct& d : list.deleted)
        gone.push_back(d.itemData);
    EXPECT_EQ(gone, (std::vector<ULONG_PTR>{444, 333, 222, 111}));
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(OwnerDrawList, OnlyTheUsersSelectionChangesAreReported)
{
    SwatchList list;
    Make(list, LBS_OWNERDRAWFIXED | LBS_NOTIFY);
    list.SetCurSel(0);
    EXPECT_TRUE(parent.commands.empty());
    RECT rc{};
    list.GetItemRect(2, &rc);
    QTest::mouseClick(list.List()->viewport(), Qt::LeftButton, {}, QPoint(5, rc.top + 2));
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(parent.commands, (std::vector<UINT>{LBN_SELCHANGE}));
}

} // namespace
} // namespace ui
