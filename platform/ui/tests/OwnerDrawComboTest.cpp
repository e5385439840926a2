// Combo boxes whose window draws the items: each item is measured and drawn
// with its number, state and data, the closed box draws its current item the
// same way, and the list operations answer as the window code expects.

#include "platform/ui/ctl/OwnerDrawComboBox.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"

#include <QAbstractItemView>
#include <QComboBox>

#include <vector>

namespace ui {
namespace {

using test::PixelIs;

// Items carry a colour as their data and are as high as 10 + 4 × their number.
class SwatchCombo : public OwnerDrawComboBox {
public:
    std::vector<UINT> measured;
    std::vector<DeleteItemStruct> deleted;
    struct Drawn {
        UINT item;
        UINT state;
        RECT rc;
    };
    std::vector<Drawn> drawn;

protected:
    void DrawItem(DrawItemStruct& dis) override
    {
        drawn.push_back({dis.itemID, dis.itemState, dis.rcItem});
        dis.hDC->FillSolidRect(dis.rcItem, dis.itemState & ODS_SELECTED ? RGB(0, 0, 0) : static_cast<COLORREF>(dis.itemData));
    }
    void MeasureItem(MeasureItemStruct& mis) override
    {
        measured.push_back(mis.itemID);
        mis.itemHeight = 10 + 4 * mis.itemID;
    }
    void DeleteItem(DeleteItemStruct& dis) override { deleted.push_back(dis); }
};

class OwnerDrawCombo : public test::UiTest {
protected:
    Wnd parent;
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(u"", WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 200}, nullptr, 0));
    }
    static void Fill(SwatchCombo& combo)
    {
        const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
        for (COLORREF c : colours)
            combo.SetItemData(combo.AddString(u"swatch"), c);
    }
    // The drop-down list as the user sees it when it opens.
    QImage RenderList(SwatchCombo& combo)
    {
        parent.Widget()->show();
        combo.Combo()->show();
        combo.Combo()->showPopup();
        test::Drain();
        const QImage list = test::Render(*combo.Combo()->view()->viewport());
        combo.Combo()->hidePopup();
        return list;
    }
};

TEST_F(OwnerDrawCombo, EachListItemIsMeasuredAndDrawnWithItsData)
{
    for (DWORD kind : {CBS_OWNERDRAWFIXED, CBS_OWNERDRAWVARIABLE}) {
        SwatchCombo combo;
        ASSERT_TRUE(combo.Create(u"", WS_CHILD | kind, RECT{0, 0, 150, 24}, &parent, 5));
        Fill(combo);
        combo.SetCurSel(1);
        const QImage list = RenderList(combo);
        QAbstractItemView* view = combo.Combo()->view();
        const COLORREF expected[] = {RGB(255, 0, 0), RGB(0, 0, 0), RGB(0, 0, 255)}; // the current one selected
        for (int row = 0; row < 3; ++row) {
            const QRect r = view->visualRect(view->model()->index(row, 0));
            EXPECT_EQ(r.height(), kind == CBS_OWNERDRAWFIXED ? 10 : 10 + 4 * row) << kind << " row " << row;
            EXPECT_TRUE(PixelIs(list, r.center().x(), r.center().y(), expected[row])) << kind << " row " << row;
        }
        if (kind == CBS_OWNERDRAWFIXED)
            EXPECT_EQ(combo.measured, (std::vector<UINT>{0})); // measured once for all
        else
            EXPECT_EQ(combo.measured, (std::vector<UINT>{0, 1, 2}));
    }
}

TEST_F(OwnerDrawCombo, TheClosedBoxDrawsTheCurrentItemAsAnEditField)
{
    // A combo box the window makes, and one it takes over (a dialog's item).
    for (const bool madeHere : {true, false}) {
        SwatchCombo combo;
        if (madeHere) {
            ASSERT_TRUE(combo.Create(u"", WS_CHILD | CBS_OWNERDRAWFIXED, RECT{0, 0, 150, 24}, &parent, 5));
        } else {
            auto* existing = new QComboBox(parent.Widget());
            existing->resize(150, 24);
            combo.ModifyStyle(0, CBS_OWNERDRAWFIXED);
            ASSERT_TRUE(combo.Attach(existing, true));
        }
        Fill(combo);
        ASSERT_EQ(combo.SetCurSel(2), 2);
        combo.drawn.clear();
        const QImage box = test::Render(*combo.Combo());
        ASSERT_FALSE(combo.drawn.empty()) << madeHere;
        const auto& last = combo.drawn.back();
        EXPECT_EQ(last.item, 2u);
        EXPECT_TRUE(last.state & ODS_COMBOBOXEDIT);
        EXPECT_TRUE(PixelIs(box, (last.rc.left + last.rc.right) / 2, (last.rc.top + last.rc.bottom) / 2, RGB(0, 0, 255)))
            << madeHere;
    }
}

TEST_F(OwnerDrawCombo, ListOperationsAnswerLikeTheOriginal)
{
    SwatchCombo combo;
    ASSERT_TRUE(combo.Create(u"", WS_CHILD | CBS_OWNERDRAWVARIABLE, RECT{0, 0, 150, 24}, &parent, 5));
    EXPECT_EQ(combo.AddString(u"b"), 0);
    EXPECT_EQ(combo.InsertString(0, u"a"), 0);
    EXPECT_EQ(combo.InsertString(-1, u"c"), 2);
    EXPECT_EQ(combo.InsertString(9, u"x"), CB_ERR);
    std::u16string text;
    EXPECT_EQ(combo.GetLBText(1, text), 1);
    EXPECT_EQ(text, u"b");
    EXPECT_EQ(combo.GetLBText(3, text), CB_ERR);
    EXPECT_EQ(combo.SetItemData(1, 77), 0);
    EXPECT_EQ(combo.GetItemData(1), 77u);
    EXPECT_EQ(combo.GetItemData(7), static_cast<DWORD_PTR>(CB_ERR));
    EXPECT_EQ(combo.GetCurSel(), CB_ERR); // adding selects nothing
    EXPECT_EQ(combo.SetCurSel(5), CB_ERR);
    EXPECT_EQ(combo.SetCurSel(1), 1);
    EXPECT_EQ(combo.InsertString(0, u"0"), 0);
    EXPECT_EQ(combo.GetCurSel(), 2); // the selected item moved down with the insertion
    EXPECT_EQ(combo.DeleteString(0), 3);
    EXPECT_EQ(combo.SetCurSel(-1), -1);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.SetItemHeight(2, 33), 0);
    EXPECT_EQ(combo.GetItemHeight(2), 33);
    EXPECT_EQ(combo.SetItemHeight(8, 33), CB_ERR);
    EXPECT_EQ(combo.SetDroppedWidth(400), 400);
    EXPECT_EQ(combo.GetDroppedWidth(), 400);
    ASSERT_TRUE(combo.SetCueBanner(u"Choose"));
    EXPECT_EQ(combo.Combo()->placeholderText(), QStringLiteral("Choose"));

    combo.deleted.clear();
    EXPECT_EQ(combo.DeleteString(1), 2);
    ASSERT_EQ(combo.deleted.size(), 1u);
    EXPECT_EQ(combo.deleted[0].itemID, 1u);
    EXPECT_EQ(combo.deleted[0].itemData, 77u);
    EXPECT_EQ(combo.DeleteString(2), CB_ERR);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(combo.deleted.size(), 3u);
}

} // namespace
} // namespace ui
