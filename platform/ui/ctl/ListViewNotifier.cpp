#include "platform/ui/ctl/ListViewNotifier.h"

#include "platform/ui/ctl/ListCtrl.h"
#include "platform/ui/msgids.h"

#include <QAbstractItemView>
#include <QMouseEvent>

#include <algorithm>
#include <utility>
#include <vector>

namespace ui {
namespace {

void AddRow(std::vector<int>& rows, int row)
{
    if (row >= 0 && std::find(rows.begin(), rows.end(), row) == rows.end())
        rows.push_back(row);
}

// A row selected in several columns counts once.
std::vector<int> RowsOf(const QItemSelection& selection)
{
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selection)
        for (int row = range.top(); row <= range.bottom(); ++row)
            AddRow(rows, row);
    return rows;
}

bool Contains(const std::vector<int>& rows, int row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); }

} // namespace

ListViewNotifier::ListViewNotifier(QAbstractItemView& view, Send send, ItemData data, QObject* parent)
    : QObject(parent), m_view(view), m_send(std::move(send)), m_data(std::move(data)),
      m_reportedFocus(view.selectionModel()->currentIndex())
{
    QItemSelectionModel* selection = view.selectionModel();
    connect(selection, &QItemSelectionModel::selectionChanged, this, &ListViewNotifier::OnStatesChanged);
    connect(selection, &QItemSelectionModel::currentChanged, this, [this] { OnStatesChanged({}, {}); });
    view.viewport()->installEventFilter(this);
}

// Qt reports selection and the current item apart, and sets the current item
// before it reports a selection made with it; comparing with the focus last
// reported gives each item one notification with both bits, as the owners expect
// ("selected and focused" for the item a click chose).
void ListViewNotifier::OnStatesChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    const QItemSelectionModel* selection = m_view.selectionModel();
    const QModelIndex current = selection->currentIndex();
    const int focusNow = current.isValid() ? current.row() : -1;
    const int focusBefore = m_reportedFocus.isValid() ? m_reportedFocus.row() : -1;
    m_reportedFocus = current;

    const std::vector<int> added = RowsOf(selected);
    const std::vector<int> removed = RowsOf(deselected);
    std::vector<int> rows = removed;
    AddRow(rows, focusBefore);
    for (const int row : added)
        AddRow(rows, row);
    AddRow(rows, focusNow);

    struct Change {
        int row;
        UINT oldState;
        UINT newState;
    };
    // All states are read before the first handler runs: a handler may change them again.
    std::vector<Change> changes;
    const int count = m_view.model() ? m_view.model()->rowCount(m_view.rootIndex()) : 0;
    for (const int row : rows) {
        if (row >= count)
            continue;
        const bool selectedNow = selection->rowIntersectsSelection(row, m_view.rootIndex());
        const bool selectedBefore = Contains(removed, row) || (!Contains(added, row) && selectedNow);
        const UINT oldState = (selectedBefore ? LVIS_SELECTED : 0) | (row == focusBefore ? LVIS_FOCUSED : 0);
        const UINT newState = (selectedNow ? LVIS_SELECTED : 0) | (row == focusNow ? LVIS_FOCUSED : 0);
        if (oldState != newState)
            changes.push_back({row, oldState, newState});
    }
    for (const Change& c : changes)
        NotifyState(c.row, c.oldState, c.newState);
}

void ListViewNotifier::NotifyState(int row, UINT oldState, UINT newState)
{
    NMLISTVIEW info;
    info.iItem = row;
    info.uChanged = LVIF_STATE;
    info.uOldState = oldState;
    info.uNewState = newState;
    info.lParam = m_data ? m_data(row) : 0;
    m_send(info.hdr, LVN_ITEMCHANGED);
}

void ListViewNotifier::NotifyClick(UINT code, const QPoint& viewportPos)
{
    NMITEMACTIVATE info;
    const QModelIndex index = m_view.indexAt(viewportPos);
    info.iItem = index.isValid() ? index.row() : -1;
    info.iSubItem = index.isValid() ? index.column() : 0;
    const QPoint client = m_view.viewport()->mapTo(&m_view, viewportPos);
    info.ptAction = {client.x(), client.y()};
    m_send(info.hdr, code);
}

bool ListViewNotifier::eventFilter(QObject*, QEvent* e)
{
    if (e->type() != QEvent::MouseButtonRelease && e->type() != QEvent::MouseButtonDblClick)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(e);
    const QPoint pos = mouse->position().toPoint();
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (mouse->button() == Qt::LeftButton) {
            m_releaseEndsDoubleClick = true;
            NotifyClick(NM_DBLCLK, pos);
        }
    } else if (!std::exchange(m_releaseEndsDoubleClick, false)) {
        if (mouse->button() == Qt::LeftButton)
            NotifyClick(NM_CLICK, pos);
        else if (mouse->button() == Qt::RightButton)
            NotifyClick(NM_RCLICK, pos);
    }
    return false;
}

} // namespace ui
