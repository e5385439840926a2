#include "platform/ui/dlg/ControlNotifications.h"

#include "platform/ui/wnd/MessageQueue.h"
#include "platform/ui/wnd/Wnd.h"

#include <QItemSelectionModel>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <set>

namespace ui {
namespace {

using From = std::function<const Wnd&()>;

LRESULT Notify(Hwnd dialog, const Wnd& from, NMHDR& header, UINT code)
{
    header.hwndFrom = from.GetSafeHwnd();
    header.idFrom = from.GetDlgCtrlID();
    header.code = code;
    return SendMessage(dialog, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

TVITEM Describe(QTreeWidgetItem* item)
{
    TVITEM info;
    info.hItem = ToTreeItem(item);
    if (item != nullptr)
        info.lParam = item->data(0, kTreeItemDataRole).value<LPARAM>();
    return info;
}

void ConnectTree(QTreeWidget& tree, Hwnd dialog, const From& from)
{
    QObject::connect(&tree, &QTreeWidget::currentItemChanged, &tree, [=](QTreeWidgetItem* now, QTreeWidgetItem* before) {
        NMTREEVIEW info;
        info.itemOld = Describe(before);
        info.itemNew = Describe(now);
        Notify(dialog, from(), info.hdr, TVN_SELCHANGED);
    });
    // Qt tells only after the change; a handler that refuses it gets the old state back.
    auto expanding = [=, &tree](QTreeWidgetItem* item, UINT action) {
        NMTREEVIEW info;
        info.action = action;
        info.itemNew = Describe(item);
        if (Notify(dialog, from(), info.hdr, TVN_ITEMEXPANDING) != 0) {
            const QSignalBlocker quiet(&tree);
            item->setExpanded(action != TVE_EXPAND);
        }
    };
    QObject::connect(&tree, &QTreeWidget::itemExpanded, &tree, [=](QTreeWidgetItem* item) { expanding(item, TVE_EXPAND); });
    QObject::connect(&tree, &QTreeWidget::itemCollapsed, &tree, [=](QTreeWidgetItem* item) { expanding(item, TVE_COLLAPSE); });
    QObject::connect(&tree, &QTreeWidget::itemClicked, &tree, [=] { NMHDR h; Notify(dialog, from(), h, NM_CLICK); });
    QObject::connect(&tree, &QTreeWidget::itemDoubleClicked, &tree, [=] { NMHDR h; Notify(dialog, from(), h, NM_DBLCLK); });
}

void NotifyRows(Hwnd dialog, const From& from, const QItemSelection& rows, UINT newState, UINT oldState)
{
    std::set<int> seen; // a row selected in several columns changes once
    for (const QModelIndex& index : rows.indexes()) {
        if (!seen.insert(index.row()).second)
            continue;
        NMLISTVIEW info;
        info.iItem = index.row();
        info.uChanged = LVIF_STATE;
        info.uNewState = newState;
        info.uOldState = oldState;
        Notify(dialog, from(), info.hdr, LVN_ITEMCHANGED);
    }
}

void ConnectListView(QAbstractItemView& view, Hwnd dialog, const From& from)
{
    QObject::connect(view.selectionModel(), &QItemSelectionModel::selectionChanged, &view,
                     [=](const QItemSelection& selected, const QItemSelection& deselected) {
                         NotifyRows(dialog, from, deselected, 0, LVIS_SELECTED);
                         NotifyRows(dialog, from, selected, LVIS_SELECTED, 0);
                     });
    auto click = [=](UINT code) {
        return [=](const QModelIndex& index) {
            NMITEMACTIVATE info;
            info.iItem = index.row();
            info.iSubItem = index.column();
            Notify(dialog, from(), info.hdr, code);
        };
    };
    QObject::connect(&view, &QAbstractItemView::clicked, &view, click(NM_CLICK));
    QObject::connect(&view, &QAbstractItemView::doubleClicked, &view, click(NM_DBLCLK));
}

// The arrows propose a step before it happens; a non-zero answer refuses it.
void ConnectUpDown(QAbstractSlider& arrows, Hwnd dialog, const From& from)
{
    QObject::connect(&arrows, &QAbstractSlider::actionTriggered, &arrows, [=, &arrows] {
        NMUPDOWN info;
        info.iPos = arrows.value();
        info.iDelta = arrows.sliderPosition() - arrows.value();
        if (info.iDelta != 0 && Notify(dialog, from(), info.hdr, UDN_DELTAPOS) != 0)
            arrows.setSliderPosition(arrows.value());
    });
}

} // namespace

HTREEITEM ToTreeItem(QTreeWidgetItem* item) { return reinterpret_cast<HTREEITEM>(item); }
QTreeWidgetItem* FromTreeItem(HTREEITEM item) { return reinterpret_cast<QTreeWidgetItem*>(item); }

void ConnectControlNotifications(const std::u16string& className, QWidget& control, Hwnd dialog, std::function<const Wnd&()> from)
{
    if (className == u"SysTreeView32") {
        if (auto* tree = qobject_cast<QTreeWidget*>(&control))
            ConnectTree(*tree, dialog, from);
    } else if (className == u"SysListView32") {
        if (auto* view = qobject_cast<QAbstractItemView*>(&control))
            ConnectListView(*view, dialog, from);
    } else if (className == u"msctls_updown32") {
        if (auto* arrows = qobject_cast<QAbstractSlider*>(&control))
            ConnectUpDown(*arrows, dialog, from);
    }
}

} // namespace ui
