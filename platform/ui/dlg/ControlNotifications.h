#pragma once
// WM_NOTIFY from the tree, list-view and up-down controls of dialog templates:
// selection and focus changes, expanding, clicks and the arrows' proposed step,
// sent to the dialog with the records its handlers read; a step the arrows take
// also reaches the dialog as WM_VSCROLL / WM_HSCROLL (SB_THUMBPOSITION with the
// new position in the high word, then SB_ENDSCROLL).

#include "platform/types/WinTypes.h"
#include "platform/ui/ctl/ListCtrl.h"
#include "platform/ui/msgids.h"
#include "platform/ui/wnd/Msg.h"

#include <functional>
#include <string>

class QTreeWidgetItem;
class QWidget;

namespace ui {

class Wnd;

// A tree's item, null for none.
struct TreeItemTag;
using HTREEITEM = TreeItemTag*;
HTREEITEM ToTreeItem(QTreeWidgetItem* item);
QTreeWidgetItem* FromTreeItem(HTREEITEM item);
// The item's lParam is kept in this data role of column 0.
inline constexpr int kTreeItemDataRole = 0x0100;

struct TVITEM {
    HTREEITEM hItem = nullptr;
    LPARAM lParam = 0;
};

struct NMTREEVIEW {
    NMHDR hdr;
    UINT action = TVC_UNKNOWN;
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag{};
};

struct NMUPDOWN {
    NMHDR hdr;
    int iPos = 0;
    int iDelta = 0;
};

// Wires the notifications of a template control of the class; `from` names
// the window that currently holds the widget (a subclassing control may take
// it over later).
void ConnectControlNotifications(const std::u16string& className, QWidget& control, Hwnd dialog,
                                 std::function<const Wnd&()> from);

} // namespace ui
