#include "platform/ui/dlg/ControlNotifications.h"

#include "platform/ui/ctl/ListViewNotifier.h"
#include "platform/ui/wnd/MessageQueue.h"
#include "platform/ui/wnd/Wnd.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <memory>
#include <utility>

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

void ConnectListView(QAbstractItemView& view, Hwnd dialog, const From& from)
{
    // Owned by the view.
    new ListViewNotifier(view, [=](NMHDR& header, UINT code) { return Notify(dialog, from(), header, code); }, {}, &view);
}

// The arrows propose a step before it happens; a non-zero answer refuses it.
// A step taken is then told as a scroll message with the new position, ended
// by SB_ENDSCROLL; positions the program sets are not told.
void ConnectUpDown(QAbstractSlider& arrows, Hwnd dialog, const From& from)
{
    auto stepping = std::make_shared<bool>(false);
    QObject::connect(&arrows, &QAbstractSlider::actionTriggered, &arrows, [=, &arrows] {
        NMUPDOWN info;
        info.iPos = arrows.value();
        info.iDelta = arrows.sliderPosition() - arrows.value();
        if (info.iDelta == 0)
            return;
        if (Notify(dialog, from(), info.hdr, UDN_DELTAPOS) != 0)
            arrows.setSliderPosition(arrows.value());
        else
            *stepping = true;
    });
    QObject::connect(&arrows, &QAbstractSlider::valueChanged, &arrows, [=, &arrows](int pos) {
        if (!std::exchange(*stepping, false))
            return;
        const UINT message = arrows.orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL;
        const LPARAM control = from().GetSafeHwnd().ToLParam();
        const WORD position = static_cast<WORD>(pos);
        SendMessage(dialog, message, MAKEWPARAM(SB_THUMBPOSITION, position), control);
        SendMessage(dialog, message, MAKEWPARAM(SB_ENDSCROLL, position), control);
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
