#include "platform/ui/ctl/OwnerDrawItems.h"

#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/SystemColors.h"
#include "platform/ui/msgids.h"
#include "platform/ui/wnd/Wnd.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>

namespace ui {
namespace {

constexpr int DataRole = Qt::UserRole + 1;
constexpr int HeightRole = Qt::UserRole + 2;

class ItemPainter : public QStyledItemDelegate {
public:
    ItemPainter(OwnerDrawItems& items, QAbstractItemView& view) : QStyledItemDelegate(&view), m_items(items), m_view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_items.PaintRow(*painter, option, index.row());
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // Items span the list, as the width handed to MeasureItem says.
        const int width = m_view.viewport()->width();
        return QSize(width, m_items.Height(index.row(), width));
    }

private:
    OwnerDrawItems& m_items;
    QAbstractItemView& m_view;
};

} // namespace

OwnerDrawItems::OwnerDrawItems(Wnd& control, UINT ctlType, Handlers handlers)
    : m_control(control), m_ctlType(ctlType), m_handlers(std::move(handlers))
{
}

OwnerDrawItems::~OwnerDrawItems()
{
    if (m_view && m_view->itemDelegate() == m_painter)
        m_view->setItemDelegate(new QStyledItemDelegate(m_view));
    delete m_painter.data();
}

void OwnerDrawItems::Install(QAbstractItemView& view)
{
    m_view = &view;
    m_model = view.model();
    m_painter = new ItemPainter(*this, view);
    view.setItemDelegate(m_painter);
    QItemSelectionModel* selection = view.selectionModel();
    connect(selection, &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                for (const QModelIndex& i : selected.indexes())
                    Mark(i, ODA_SELECT);
                for (const QModelIndex& i : deselected.indexes())
                    Mark(i, ODA_SELECT);
            });
    connect(selection, &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                Mark(current, ODA_FOCUS);
                Mark(previous, ODA_FOCUS);
            });
}

void OwnerDrawItems::Mark(const QModelIndex& index, UINT action)
{
    if (index.isValid())
        m_changes[QPersistentModelIndex(index)] |= action;
}

UINT OwnerDrawItems::TakeChanges(const QModelIndex& index)
{
    const auto it = m_changes.find(QPersistentModelIndex(index));
    if (it == m_changes.end())
        return 0;
    const UINT action = it->second;
    m_changes.erase(it);
    return action;
}

int OwnerDrawItems::Count() const { return m_model ? m_model->rowCount() : 0; }

void OwnerDrawItems::SetData(int row, ULONG_PTR data)
{
    m_model->setData(m_model->index(row, 0), QVariant::fromValue<qulonglong>(data), DataRole);
}

ULONG_PTR OwnerDrawItems::Data(int row) const
{
    return static_cast<ULONG_PTR>(m_model->index(row, 0).data(DataRole).toULongLong());
}

int OwnerDrawItems::Height(int row, int width)
{
    const bool variable = m_handlers.variable();
    if (!variable && m_fixedHeight >= 0)
        return m_fixedHeight;
    if (variable) {
        const QVariant set = m_model->index(row, 0).data(HeightRole);
        if (set.isValid())
            return set.toInt();
    }
    MeasureItemStruct mis;
    mis.CtlType = m_ctlType;
    mis.CtlID = m_control.GetDlgCtrlID();
    mis.itemID = variable ? static_cast<UINT>(row) : 0;
    mis.itemWidth = static_cast<UINT>(width);
    mis.itemData = variable ? Data(row) : 0;
    Wnd* parent = m_control.GetParent();
    if (parent == nullptr || !parent->SendMessage(WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis)))
        m_handlers.measure(mis);
    const int height = static_cast<int>(mis.itemHeight);
    if (variable)
        m_model->setData(m_model->index(row, 0), height, HeightRole);
    else
        m_fixedHeight = height;
    return height;
}

void OwnerDrawItems::SetHeight(int row, int height)
{
    if (m_handlers.variable())
        m_model->setData(m_model->index(row, 0), height, HeightRole);
    else
        m_fixedHeight = height; // one height for every item
    Relayout();
}

void OwnerDrawItems::Relayout()
{
    if (m_view)
        m_view->doItemsLayout();
}

void OwnerDrawItems::Deleting(int row)
{
    DeleteItemStruct dis{m_ctlType, m_control.GetDlgCtrlID(), static_cast<UINT>(row), m_control.GetSafeHwnd(), Data(row)};
    Wnd* parent = m_control.GetParent();
    if (parent == nullptr || !parent->SendMessage(WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis)))
        m_handlers.remove(dis);
}

void OwnerDrawItems::Draw(QPainter& painter, const RECT& rc, int item, UINT action, UINT state)
{
    painter.save();
    painter.setClipRect(ToQRect(rc));
    DC dc(painter);
    DrawItemStruct dis;
    dis.CtlType = m_ctlType;
    dis.CtlID = m_control.GetDlgCtrlID();
    dis.itemID = static_cast<UINT>(item);
    dis.itemAction = action;
    dis.itemState = state;
    dis.hwndItem = m_control.GetSafeHwnd();
    dis.hDC = &dc;
    dis.rcItem = rc;
    dis.itemData = Valid(item) ? Data(item) : 0;
    Wnd* parent = m_control.GetParent();
    if (parent == nullptr || !parent->SendMessage(WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis)))
        m_handlers.draw(dis);
    painter.restore();
}

void OwnerDrawItems::PaintRow(QPainter& painter, const QStyleOptionViewItem& option, int row)
{
    const UINT changes = m_model ? TakeChanges(m_model->index(row, 0)) : 0;
    Draw(painter, Rect(option.rect), row, ODA_DRAWENTIRE | changes, StateOf(option));
}

UINT OwnerDrawItems::StateOf(const QStyleOptionViewItem& option)
{
    UINT state = 0;
    if (option.state & QStyle::State_Selected)
        state |= ODS_SELECTED;
    if (option.state & QStyle::State_HasFocus)
        state |= ODS_FOCUS;
    if (!(option.state & QStyle::State_Enabled))
        state |= ODS_DISABLED;
    return state;
}

void OwnerDrawItems::DrawText(DrawItemStruct& dis, const std::u16string& text)
{
    const bool selected = (dis.itemState & ODS_SELECTED) != 0;
    dis.hDC->FillSolidRect(dis.rcItem, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    RECT box = dis.rcItem;
    box.left += 2;
    dis.hDC->SetBkMode(TRANSPARENT);
    dis.hDC->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    dis.hDC->DrawText(text, box, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

UINT OwnerDrawItems::TextHeight(const QWidget& widget)
{
    return static_cast<UINT>(QFontMetrics(widget.font()).height() + 2);
}

} // namespace ui
