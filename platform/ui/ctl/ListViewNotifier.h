#pragma once
// What a list view tells its owner, for both the list control and the list
// views of dialog templates: LVN_ITEMCHANGED when an item's selected or
// focused state changes (uChanged LVIF_STATE, the item's old and new state in
// both bits, the item that loses first), and NM_CLICK / NM_RCLICK / NM_DBLCLK
// with the item under the pointer, -1 when the click lands on empty space.

#include "platform/types/WinTypes.h"
#include "platform/ui/wnd/Msg.h"

#include <QObject>
#include <QPersistentModelIndex>

#include <functional>

class QAbstractItemView;
class QItemSelection;

namespace ui {

class ListViewNotifier : public QObject {
public:
    // Fills in the header's sender fields and delivers the notification.
    using Send = std::function<LRESULT(NMHDR& header, UINT code)>;
    // The lParam of an item for LVN_ITEMCHANGED; none gives 0.
    using ItemData = std::function<LPARAM(int item)>;

    ListViewNotifier(QAbstractItemView& view, Send send, ItemData data = {}, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void OnStatesChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void NotifyState(int row, UINT oldState, UINT newState);
    void NotifyClick(UINT code, const QPoint& viewportPos);

    QAbstractItemView& m_view;
    Send m_send;
    ItemData m_data;
    // The item whose focus was last reported; moves with the rows.
    QPersistentModelIndex m_reportedFocus;
    // Qt follows a double click with a release that is no click of its own.
    bool m_releaseEndsDoubleClick = false;
};

} // namespace ui
