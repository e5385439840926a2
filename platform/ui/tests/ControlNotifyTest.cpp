#include "platform/ui/cmd/MessageMap.h"
#include "platform/ui/dlg/ControlNotifications.h"
#include "platform/ui/dlg/Dialog.h"
#include "platform/ui/dlg/WindowClasses.h"
#include "platform/ui/msgids.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/testkit/UiTest.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <vector>

namespace ui {
namespace {

const std::filesystem::path kModules = UI_TEST_MODULES;
constexpr UINT kEveryControl = 200;
constexpr int kList = 1010, kTree = 1011, kUpDown = 1012, kSwatch = 1015, kEdit = 1001;

struct Seen {
    UINT code;
    UINT_PTR id;
    int item = -1;
    UINT newState = 0;
    UINT action = 0;
    LPARAM lParam = 0;
    int pos = 0;
    int delta = 0;
};

class Watcher : public Dialog {
public:
    Watcher() : Dialog(kEveryControl) {}
    std::vector<Seen> seen;
    LRESULT answer = 0;

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        const auto* h = reinterpret_cast<const NMHDR*>(lParam);
        Seen s{h->code, h->idFrom};
        if (h->code == LVN_ITEMCHANGED) {
            const auto* lv = reinterpret_cast<const NMLISTVIEW*>(h);
            s.item = lv->iItem;
            s.newState = lv->uNewState;
        } else if (h->code == TVN_SELCHANGED || h->code == TVN_ITEMEXPANDING) {
            const auto* tv = reinterpret_cast<const NMTREEVIEW*>(h);
            s.action = tv->action;
            s.lParam = tv->itemNew.lParam;
        } else if (h->code == UDN_DELTAPOS) {
            const auto* ud = reinterpret_cast<const NMUPDOWN*>(h);
            s.pos = ud->iPos;
            s.delta = ud->iDelta;
        }
        seen.push_back(s);
        *result = answer;
        return TRUE;
    }
};

class UiControlNotify : public test::UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Res::LoadLanguageModule(kModules, u"uitest", u"1033"));
        RegisterWindowClass(u"TestSwatch", [](QWidget* p, const DialogItemTemplate&) { return new QWidget(p); });
        ASSERT_TRUE(dlg.Create(nullptr));
    }
    void TearDown() override { dlg.DestroyWindow(); }

    QTreeWidgetItem* AddTreeItem(LPARAM data)
    {
        auto* tree = static_cast<QTreeWidget*>(dlg.GetDlgItem(kTree)->Widget());
        auto* item = new QTreeWidgetItem(tree, {QStringLiteral("Folder")});
        item->setData(0, kTreeItemDataRole, QVariant::fromValue(data));
        new QTreeWidgetItem(item, {QStringLiteral("Child")});
        return item;
    }

    Watcher dlg;
};

TEST_F(UiControlNotify, TreeReportsSelectionWithTheItemData)
{
    QTreeWidgetItem* item = AddTreeItem(77);
    item->treeWidget()->setCurrentItem(item);
    ASSERT_EQ(dlg.seen.size(), 1u);
    EXPECT_EQ(dlg.seen[0].code, TVN_SELCHANGED);
    EXPECT_EQ(dlg.seen[0].id, static_cast<UINT_PTR>(kTree));
    EXPECT_EQ(dlg.seen[0].lParam, 77);
}

TEST_F(UiControlNotify, TreeExpandingCanBeRefused)
{
    struct Case { LRESULT answer; bool expandedAfter; };
    for (const Case c : {Case{0, true}, Case{TRUE, false}}) {
        QTreeWidgetItem* item = AddTreeItem(5);
        dlg.seen.clear();
        dlg.answer = c.answer;
        item->setExpanded(true);
        ASSERT_EQ(dlg.seen.size(), 1u);
        EXPECT_EQ(dlg.seen[0].code, TVN_ITEMEXPANDING);
        EXPECT_EQ(dlg.seen[0].action, TVE_EXPAND);
        EXPECT_EQ(item->isExpanded(), c.expandedAfter) << "answer " << c.answer;
    }
}

TEST_F(UiControlNotify, ListViewReportsSelectedAndDeselectedRows)
{
    auto* list = static_cast<QTreeWidget*>(dlg.GetDlgItem(kList)->Widget());
    list->setColumnCount(2);
    for (int i = 0; i < 3; ++i)
        new QTreeWidgetItem(list, {QStringLiteral("a"), QStringLiteral("b")});
    list->setCurrentItem(list->topLevelItem(1));
    list->setCurrentItem(list->topLevelItem(2));
    std::vector<std::pair<int, UINT>> changes;
    for (const Seen& s : dlg.seen)
        if (s.code == LVN_ITEMCHANGED)
            changes.emplace_back(s.item, s.newState);
    const std::vector<std::pair<int, UINT>> expected{{1, LVIS_SELECTED}, {1, 0}, {2, LVIS_SELECTED}};
    EXPECT_EQ(changes, expected) << "one notification per row, not per column";
}

TEST_F(UiControlNotify, UpDownProposesTheStepAndARefusalKeepsThePosition)
{
    auto* arrows = static_cast<QScrollBar*>(dlg.GetDlgItem(kUpDown)->Widget());
    arrows->setValue(10);
    struct Case { LRESULT answer; int after; };
    for (const Case c : {Case{0, 11}, Case{TRUE, 11}}) {
        dlg.seen.clear();
        dlg.answer = c.answer;
        arrows->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        ASSERT_EQ(dlg.seen.size(), 1u);
        EXPECT_EQ(dlg.seen[0].code, UDN_DELTAPOS);
        EXPECT_EQ(dlg.seen[0].delta, 1);
        EXPECT_EQ(arrows->value(), c.after);
    }
}

// A control that keeps the keys its dialog code names.
class KeyKeeper : public Wnd {
public:
    LRESULT code = 0;
    std::vector<WPARAM> keys;
    LRESULT OnGetDlgCode(WPARAM, LPARAM) { return code; }
    LRESULT OnKeyDown(WPARAM key, LPARAM)
    {
        keys.push_back(key);
        return 0;
    }
    UI_DECLARE_MESSAGE_MAP()
};

UI_BEGIN_MESSAGE_MAP(KeyKeeper, Wnd)
    UI_ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
    UI_ON_MESSAGE(WM_KEYDOWN, OnKeyDown)
UI_END_MESSAGE_MAP()

TEST_F(UiControlNotify, DialogCodeDecidesWhoGetsNavigationKeys)
{
    KeyKeeper keeper;
    ASSERT_TRUE(dlg.SubclassDlgItem(kSwatch, keeper));
    keeper.Widget()->setFocusPolicy(Qt::StrongFocus);
    dlg.Widget()->show();
    dlg.Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.Widget()));
    struct Case { LRESULT code; Qt::Key key; bool kept; };
    const Case cases[] = {
        {0, Qt::Key_Tab, false},
        {DLGC_WANTTAB, Qt::Key_Tab, true},
        {DLGC_WANTALLKEYS, Qt::Key_Escape, true},
        {DLGC_WANTALLKEYS, Qt::Key_Return, true},
        {DLGC_WANTTAB, Qt::Key_Escape, false}, // ends the dialog: last
    };
    for (const Case& c : cases) {
        keeper.code = c.code;
        keeper.keys.clear();
        keeper.Widget()->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), keeper.Widget());
        QTest::keyClick(keeper.Widget(), c.key);
        EXPECT_EQ(!keeper.keys.empty(), c.kept) << "code " << c.code << " key " << c.key;
        if (c.key == Qt::Key_Tab) {
            EXPECT_EQ(QApplication::focusWidget() == keeper.Widget(), c.kept);
        }
        if (!dlg.GetSafeHwnd())
            break;
    }
}

TEST_F(UiControlNotify, TabLeavesAPlainEditForTheNextControl)
{
    dlg.Widget()->show();
    dlg.Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.Widget()));
    QWidget* edit = dlg.GetDlgItem(kEdit)->Widget();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(1002)->Widget());
}

} // namespace
} // namespace ui
