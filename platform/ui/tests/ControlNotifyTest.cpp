#include "platform/ui/cmd/MessageMap.h"
#include "platform/ui/ctl/ListCtrl.h"
#include "platform/ui/dlg/ControlNotifications.h"
#include "platform/ui/dlg/Dialog.h"
#include "platform/ui/dlg/WindowClasses.h"
#include "platform/ui/msgids.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"
#include "resources/uitest/ResourceIds.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <tuple>
#include <vector>

namespace ui {
namespace {

using namespace resources::uitest;

const std::filesystem::path kModules = UI_TEST_MODULES;

// A notification (code, sender id) or, for scroll messages, the message with
// its code in `code`, its position in `pos` and its control in `lParam`.
struct Seen {
    UINT code;
    UINT_PTR id;
    int item = -1;
    UINT newState = 0;
    UINT action = 0;
    LPARAM lParam = 0;
    int pos = 0;
    int delta = 0;
    UINT message = WM_NOTIFY;
    UINT oldState = 0;
    UINT changed = 0;
};

class Watcher : public Dialog {
public:
    Watcher() : Dialog(IDD_EVERY_CONTROL) {}
    std::vector<Seen> seen;
    LRESULT answer = 0;

protected:
    LRESULT OnVScroll(WPARAM w, LPARAM l) { return Scrolled(WM_VSCROLL, w, l); }
    LRESULT OnHScroll(WPARAM w, LPARAM l) { return Scrolled(WM_HSCROLL, w, l); }
    LRESULT Scrolled(UINT message, WPARAM w, LPARAM l)
    {
        Seen s{LOWORD(w), 0};
        s.message = message;
        s.pos = HIWORD(w);
        s.lParam = l;
        seen.push_back(s);
        return 0;
    }
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        const auto* h = reinterpret_cast<const NMHDR*>(lParam);
        Seen s{h->code, h->idFrom};
        if (h->code == LVN_ITEMCHANGED) {
            const auto* lv = reinterpret_cast<const NMLISTVIEW*>(h);
            s.item = lv->iItem;
            s.newState = lv->uNewState;
            s.oldState = lv->uOldState;
            s.changed = lv->uChanged;
            s.lParam = lv->lParam;
        } else if (h->code == NM_CLICK || h->code == NM_RCLICK || h->code == NM_DBLCLK) {
            s.item = reinterpret_cast<const NMITEMACTIVATE*>(h)->iItem;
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
    UI_DECLARE_MESSAGE_MAP()
};
UI_BEGIN_MESSAGE_MAP(Watcher, Dialog)
    UI_ON_MESSAGE(WM_VSCROLL, OnVScroll)
    UI_ON_MESSAGE(WM_HSCROLL, OnHScroll)
UI_END_MESSAGE_MAP()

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
        auto* tree = static_cast<QTreeWidget*>(dlg.GetDlgItem(IDC_TREE)->Widget());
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
    EXPECT_EQ(dlg.seen[0].id, static_cast<UINT_PTR>(IDC_TREE));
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

// The list views of dialog templates and the list control report alike.
struct ListHost {
    const char* name;
    std::function<QAbstractItemView*(Watcher&, ListCtrl&)> make; // three rows of two columns
    UINT_PTR id;
};

constexpr int kListCtrl = 1020;

const ListHost kListHosts[] = {
    {"template list view",
     [](Watcher& dlg, ListCtrl&) -> QAbstractItemView* {
         auto* list = static_cast<QTreeWidget*>(dlg.GetDlgItem(IDC_REPORT)->Widget());
         list->setColumnCount(2);
         for (int i = 0; i < 3; ++i)
             new QTreeWidgetItem(list, {QStringLiteral("a"), QStringLiteral("b")});
         return list;
     },
     static_cast<UINT_PTR>(IDC_REPORT)},
    {"list control",
     [](Watcher& dlg, ListCtrl& list) -> QAbstractItemView* {
         if (!list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 10, 10}, &dlg, kListCtrl))
             return nullptr;
         list.InsertColumn(0, u"a");
         list.InsertColumn(1, u"b");
         for (int i = 0; i < 3; ++i)
             list.InsertItem(i, u"a");
         return list.View();
     },
     static_cast<UINT_PTR>(kListCtrl)},
};

using StateChange = std::tuple<int, UINT, UINT>; // item, old state, new state

std::vector<StateChange> StateChanges(const std::vector<Seen>& seen, UINT_PTR id)
{
    std::vector<StateChange> changes;
    for (const Seen& s : seen)
        if (s.code == LVN_ITEMCHANGED && s.id == id) {
            EXPECT_EQ(s.changed, LVIF_STATE);
            changes.emplace_back(s.item, s.oldState, s.newState);
        }
    return changes;
}

using Click = std::pair<UINT, int>; // code, item

std::vector<Click> Clicks(const std::vector<Seen>& seen, UINT_PTR id)
{
    std::vector<Click> clicks;
    for (const Seen& s : seen)
        if ((s.code == NM_CLICK || s.code == NM_RCLICK || s.code == NM_DBLCLK) && s.id == id)
            clicks.emplace_back(s.code, s.item);
    return clicks;
}

TEST_F(UiControlNotify, ListViewsReportSelectionAndFocusPerItem)
{
    constexpr UINT Both = LVIS_SELECTED | LVIS_FOCUSED;
    for (const ListHost& host : kListHosts) {
        ListCtrl control;
        QAbstractItemView* view = host.make(dlg, control);
        ASSERT_NE(view, nullptr) << host.name;
        QItemSelectionModel* selection = view->selectionModel();
        const auto row = [&](int r) { return view->model()->index(r, 0); };
        dlg.seen.clear();

        selection->setCurrentIndex(row(1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        EXPECT_EQ(StateChanges(dlg.seen, host.id), (std::vector<StateChange>{{1, 0, Both}}))
            << host.name << ": one notification for the item that became selected and focused";

        dlg.seen.clear();
        selection->setCurrentIndex(row(2), QItemSelectionModel::NoUpdate); // as Ctrl+Down moves the focus alone
        EXPECT_EQ(StateChanges(dlg.seen, host.id),
                  (std::vector<StateChange>{{1, Both, LVIS_SELECTED}, {2, 0, LVIS_FOCUSED}}))
            << host.name;

        dlg.seen.clear();
        selection->setCurrentIndex(row(0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        EXPECT_EQ(StateChanges(dlg.seen, host.id),
                  (std::vector<StateChange>{{1, LVIS_SELECTED, 0}, {2, LVIS_FOCUSED, 0}, {0, 0, Both}}))
            << host.name << ": the items that lose come first";

        selection->clearSelection();
        selection->setCurrentIndex(row(2), QItemSelectionModel::NoUpdate);
        view->model()->removeRow(0); // the focused item moves up to row 1
        dlg.seen.clear();
        selection->setCurrentIndex(row(0), QItemSelectionModel::NoUpdate);
        EXPECT_EQ(StateChanges(dlg.seen, host.id),
                  (std::vector<StateChange>{{1, LVIS_FOCUSED, 0}, {0, 0, LVIS_FOCUSED}}))
            << host.name << ": the focus is followed across removed rows";
    }
}

TEST_F(UiControlNotify, ListViewClicksNameTheItemOrNoneOnEmptySpace)
{
    dlg.Widget()->resize(640, 300);
    dlg.Widget()->show();
    for (const ListHost& host : kListHosts) {
        ListCtrl control;
        QAbstractItemView* view = host.make(dlg, control);
        ASSERT_NE(view, nullptr) << host.name;
        view->setGeometry(0, 0, 300, 240);
        view->raise();
        test::Drain();
        QWidget* viewport = view->viewport();
        const QPoint onRow1 = view->visualRect(view->model()->index(1, 1)).center();
        const QPoint below(10, viewport->height() - 4);
        ASSERT_FALSE(view->indexAt(below).isValid()) << host.name;

        struct Step {
            Qt::MouseButton button;
            QPoint at;
            Click expected;
        };
        const Step steps[] = {
            {Qt::LeftButton, onRow1, {NM_CLICK, 1}},
            {Qt::LeftButton, below, {NM_CLICK, -1}},
            {Qt::RightButton, onRow1, {NM_RCLICK, 1}},
            {Qt::RightButton, below, {NM_RCLICK, -1}},
        };
        for (const Step& step : steps) {
            dlg.seen.clear();
            QTest::mouseClick(viewport, step.button, Qt::NoModifier, step.at);
            EXPECT_EQ(Clicks(dlg.seen, host.id), std::vector<Click>{step.expected}) << host.name;
        }

        for (const QPoint at : {onRow1, below}) {
            dlg.seen.clear();
            QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
            const std::vector<Click> clicks = Clicks(dlg.seen, host.id);
            const int item = view->indexAt(at).isValid() ? 1 : -1;
            ASSERT_FALSE(clicks.empty()) << host.name;
            EXPECT_EQ(clicks.back(), (Click{NM_DBLCLK, item})) << host.name << ": nothing follows the double click";
            EXPECT_EQ(std::count(clicks.begin(), clicks.end(), Click{NM_DBLCLK, item}), 1) << host.name;
        }
    }
}

TEST_F(UiControlNotify, UpDownStepsArriveAsScrollMessagesWithThePosition)
{
    auto* arrows = static_cast<QScrollBar*>(dlg.GetDlgItem(IDC_SPIN)->Widget());
    const LPARAM control = dlg.GetDlgItem(IDC_SPIN)->GetSafeHwnd().ToLParam();
    struct Case {
        const char* what;
        Qt::Orientation orientation;
        int start;
        LRESULT answer;
        QAbstractSlider::SliderAction action;
        int after;
        std::vector<std::pair<UINT, UINT>> expected; // message, code
    };
    const Case cases[] = {
        {"step up", Qt::Vertical, 10, 0, QAbstractSlider::SliderSingleStepAdd, 11,
         {{WM_NOTIFY, UDN_DELTAPOS}, {WM_VSCROLL, SB_THUMBPOSITION}, {WM_VSCROLL, SB_ENDSCROLL}}},
        {"horizontal step down", Qt::Horizontal, 10, 0, QAbstractSlider::SliderSingleStepSub, 9,
         {{WM_NOTIFY, UDN_DELTAPOS}, {WM_HSCROLL, SB_THUMBPOSITION}, {WM_HSCROLL, SB_ENDSCROLL}}},
        {"refused step", Qt::Vertical, 10, TRUE, QAbstractSlider::SliderSingleStepAdd, 10, {{WM_NOTIFY, UDN_DELTAPOS}}},
        {"step past the end", Qt::Vertical, 100, 0, QAbstractSlider::SliderSingleStepAdd, 100, {}},
    };
    for (const Case& c : cases) {
        arrows->setOrientation(c.orientation);
        arrows->setValue(c.start);
        dlg.seen.clear();
        dlg.answer = c.answer;
        arrows->triggerAction(c.action);
        EXPECT_EQ(arrows->value(), c.after) << c.what;
        std::vector<std::pair<UINT, UINT>> got;
        for (const Seen& s : dlg.seen) {
            got.emplace_back(s.message, s.code);
            if (s.message == WM_NOTIFY) {
                EXPECT_EQ(s.pos, c.start) << c.what;
                EXPECT_EQ(s.delta, c.action == QAbstractSlider::SliderSingleStepAdd ? 1 : -1) << c.what;
            } else {
                EXPECT_EQ(s.pos, c.after) << c.what << ": the new position in the high word";
                EXPECT_EQ(s.lParam, control) << c.what;
            }
        }
        EXPECT_EQ(got, c.expected) << c.what;
    }
    dlg.seen.clear();
    arrows->setValue(42);
    EXPECT_TRUE(dlg.seen.empty()) << "a position the program sets is not reported";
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
    ASSERT_TRUE(dlg.SubclassDlgItem(IDC_SWATCH, keeper));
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
    QWidget* edit = dlg.GetDlgItem(IDC_NAME)->Widget();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(IDC_KEEP)->Widget());
}

} // namespace
} // namespace ui
