#include "platform/ui/ctl/ListCtrl.h"

#include "platform/text/Utf.h"
#include "platform/ui/ctl/ListViewNotifier.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/ImageList.h"
#include "platform/ui/gfx/SystemColors.h"
#include "platform/ui/msgids.h"
#include "platform/ui/wnd/Styles.h"

#include <QEvent>
#include <QHeaderView>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace ui {
namespace {

constexpr int DataRole = Qt::UserRole + 1;
constexpr int ImageRole = Qt::UserRole + 2;
constexpr int FormatRole = Qt::UserRole + 3;

class CellPainter : public QStyledItemDelegate {
public:
    CellPainter(ListCtrl& list, QObject* parent) : QStyledItemDelegate(parent), m_list(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_list.PaintCell(*painter, option, index);
    }

private:
    ListCtrl& m_list;
};

} // namespace

// Watches the list's viewport: a paint starts a custom-draw round.
class ListViewport : public QObject {
public:
    explicit ListViewport(ListCtrl& list) : m_list(list) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            m_list.m_paintAnswer = CDRF_DODEFAULT;
            m_list.m_item = {};
            m_list.BeginPaint();
        }
        return false;
    }

private:
    ListCtrl& m_list;
};

ListCtrl::ListCtrl() = default;

ListCtrl::~ListCtrl()
{
    if (QAbstractItemView* view = View())
        view->viewport()->removeEventFilter(m_filter);
    delete m_filter;
}

QAbstractItemView* ListCtrl::View() const { return qobject_cast<QAbstractItemView*>(Widget()); }

bool ListCtrl::IsReport() const { return qobject_cast<QTreeView*>(Widget()) != nullptr; }

BOOL ListCtrl::Create(DWORD style, const RECT& rc, Wnd* parent, UINT id)
{
    m_createStyle = style; // the widget is made before the window takes its style
    return Wnd::Create(u"", style, rc, parent, id);
}

QWidget* ListCtrl::CreateWidget(QWidget* parent)
{
    const DWORD style = m_createStyle;
    QAbstractItemView* view = nullptr;
    if ((style & 0x3) == LVS_REPORT) {
        auto* tree = new QTreeView(parent);
        tree->setRootIsDecorated(false);
        tree->setItemsExpandable(false);
        tree->setUniformRowHeights(true);
        tree->setHeaderHidden(style & LVS_NOCOLUMNHEADER);
        tree->header()->setStretchLastSection(false); // columns keep the widths they were given
        view = tree;
    } else {
        auto* list = new QListView(parent);
        list->setViewMode((style & 0x3) == LVS_ICON ? QListView::IconMode : QListView::ListMode);
        view = list;
    }
    view->setSelectionMode(style & LVS_SINGLESEL ? QAbstractItemView::SingleSelection
                                                 : QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new QStandardItemModel(0, 1, view);
    view->setModel(m_model);
    view->setItemDelegate(new CellPainter(*this, view));
    m_filter = new ListViewport(*this);
    view->viewport()->installEventFilter(m_filter);
    m_notifier = std::make_unique<ListViewNotifier>(
        *view, [this](NMHDR& header, UINT code) { return Notify(header, code); },
        [this](int item) { return static_cast<LPARAM>(GetItemData(item)); });
    return view;
}

// ---- items ----

int ListCtrl::InsertColumn(int column, std::u16string_view heading, int format, int width)
{
    if (m_model == nullptr || column < 0)
        return -1;
    // The model starts with one untitled column that the first heading names.
    const bool first = m_model->horizontalHeaderItem(0) == nullptr;
    const int at = first ? 0 : std::min(column, m_model->columnCount());
    if (!first)
        m_model->insertColumn(at);
    auto* header = new QStandardItem(text::ToQString(heading));
    header->setData(format, FormatRole);
    m_model->setHorizontalHeaderItem(at, header);
    if (auto* tree = qobject_cast<QTreeView*>(View()); tree != nullptr && width >= 0)
        tree->setColumnWidth(at, width);
    return at;
}

int ListCtrl::InsertItem(int index, std::u16string_view text, int image)
{
    if (m_model == nullptr || index < 0)
        return -1;
    const int at = std::min(index, GetItemCount());
    QList<QStandardItem*> cells;
    for (int c = 0; c < m_model->columnCount(); ++c)
        cells << new QStandardItem;
    cells[0]->setText(text::ToQString(text));
    cells[0]->setData(image, ImageRole);
    m_model->insertRow(at, cells);
    return at;
}

BOOL ListCtrl::SetItemText(int item, int subItem, std::u16string_view text)
{
    if (!Valid(item) || subItem < 0 || subItem >= m_model->columnCount())
        return FALSE;
    m_model->setData(m_model->index(item, subItem), text::ToQString(text));
    return TRUE;
}

std::u16string ListCtrl::GetItemText(int item, int subItem) const
{
    if (!Valid(item) || subItem < 0 || subItem >= m_model->columnCount())
        return {};
    return text::FromQString(m_model->index(item, subItem).data().toString());
}

BOOL ListCtrl::DeleteItem(int item) { return Valid(item) && m_model->removeRow(item) ? TRUE : FALSE; }

BOOL ListCtrl::DeleteAllItems() { return m_model && m_model->removeRows(0, GetItemCount()) ? TRUE : FALSE; }

int ListCtrl::GetItemCount() const { return m_model ? m_model->rowCount() : 0; }

BOOL ListCtrl::SetItemData(int item, DWORD_PTR data)
{
    if (!Valid(item))
        return FALSE;
    m_model->setData(m_model->index(item, 0), QVariant::fromValue<qulonglong>(data), DataRole);
    return TRUE;
}

DWORD_PTR ListCtrl::GetItemData(int item) const
{
    return Valid(item) ? static_cast<DWORD_PTR>(m_model->index(item, 0).data(DataRole).toULongLong()) : 0;
}

BOOL ListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    if (!Valid(item))
        return FALSE;
    QItemSelectionModel* selection = View()->selectionModel();
    const QModelIndex index = m_model->index(item, 0);
    const QItemSelectionModel::SelectionFlags select =
        !(mask & LVIS_SELECTED) ? QItemSelectionModel::NoUpdate
        : state & LVIS_SELECTED ? QItemSelectionModel::Select | QItemSelectionModel::Rows
                                : QItemSelectionModel::Deselect | QItemSelectionModel::Rows;
    // Focus and selection change in one step, so the owner hears of both at once.
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
        selection->setCurrentIndex(index, select);
    else if (select != QItemSelectionModel::NoUpdate)
        selection->select(index, select);
    return TRUE;
}

UINT ListCtrl::GetItemState(int item, UINT mask) const
{
    if (!Valid(item))
        return 0;
    const QItemSelectionModel* selection = View()->selectionModel();
    UINT state = 0;
    if (selection->isRowSelected(item, QModelIndex()))
        state |= LVIS_SELECTED;
    if (selection->currentIndex().isValid() && selection->currentIndex().row() == item)
        state |= LVIS_FOCUSED;
    return state & mask;
}

int ListCtrl::GetNextItem(int start, int flags) const
{
    const UINT wanted = (flags & LVNI_SELECTED ? LVIS_SELECTED : 0) | (flags & LVNI_FOCUSED ? LVIS_FOCUSED : 0);
    for (int row = std::max(start + 1, 0); row < GetItemCount(); ++row)
        if (GetItemState(row, wanted) == wanted)
            return row;
    return -1;
}

void ListCtrl::SetImageList(const ImageList* images, int which)
{
    if (which == LVSIL_NORMAL || which == LVSIL_SMALL)
        m_images[which] = images;
    if (View())
        View()->viewport()->update();
}

// ---- geometry ----

QRect ListCtrl::ToClient(const QRect& viewportRect) const
{
    return viewportRect.translated(View()->viewport()->mapTo(View(), QPoint(0, 0)));
}

QRect ListCtrl::RowRect(int row) const
{
    QRect bounds;
    for (int c = 0; c < m_model->columnCount(); ++c)
        bounds |= View()->visualRect(m_model->index(row, c));
    return bounds;
}

int ListCtrl::HitTest(POINT pt) const
{
    if (View() == nullptr)
        return -1;
    const QPoint inViewport = View()->viewport()->mapFrom(View(), QPoint(pt.x, pt.y));
    const QModelIndex index = View()->indexAt(inViewport);
    return index.isValid() ? index.row() : -1;
}

BOOL ListCtrl::GetItemRect(int item, RECT* rc, int code) const { return GetSubItemRect(item, 0, code, rc); }

BOOL ListCtrl::GetSubItemRect(int item, int subItem, int code, RECT* rc) const
{
    if (!Valid(item) || rc == nullptr || subItem < 0 || subItem >= m_model->columnCount())
        return FALSE;
    QRect r = subItem == 0 && code == LVIR_BOUNDS ? RowRect(item) : View()->visualRect(m_model->index(item, subItem));
    const ImageList* images = m_images[IsReport() ? LVSIL_SMALL : LVSIL_NORMAL];
    const int iconWidth = images && m_model->index(item, 0).data(ImageRole).toInt() >= 0 ? images->GetImageSize().cx : 0;
    if (code == LVIR_ICON)
        r.setWidth(iconWidth);
    else if (code == LVIR_LABEL)
        r.setLeft(r.left() + iconWidth);
    *rc = Rect(ToClient(r));
    return TRUE;
}

BOOL ListCtrl::EnsureVisible(int item)
{
    if (!Valid(item))
        return FALSE;
    View()->scrollTo(m_model->index(item, 0));
    return TRUE;
}

// ---- notifications ----

LRESULT ListCtrl::Notify(NMHDR& header, UINT code)
{
    header.hwndFrom = GetSafeHwnd();
    header.idFrom = GetDlgCtrlID();
    header.code = code;
    Wnd* parent = GetParent();
    return parent ? parent->SendMessage(WM_NOTIFY, GetDlgCtrlID(), reinterpret_cast<LPARAM>(&header)) : 0;
}

// ---- painting ----

LRESULT ListCtrl::SendCustomDraw(NMLVCUSTOMDRAW& cd) { return Notify(cd.nmcd.hdr, NM_CUSTOMDRAW); }

void ListCtrl::BeginPaint()
{
    // The viewport's painter starts after this, so the first stage gets a DC for measuring text.
    const std::unique_ptr<DC> measuring = DC::Measuring();
    NMLVCUSTOMDRAW cd;
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    cd.nmcd.hdc = measuring.get();
    cd.nmcd.rc = Rect(View()->viewport()->rect());
    m_paintAnswer = SendCustomDraw(cd);
}

void ListCtrl::OfferItem(NMLVCUSTOMDRAW cd, int row)
{
    cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    cd.nmcd.rc = Rect(RowRect(row));
    cd.iSubItem = 0;
    m_item.row = row;
    m_item.answer = SendCustomDraw(cd);
    m_item.text = cd.clrText;
    m_item.back = cd.clrTextBk;
}

void ListCtrl::PaintCell(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const int row = index.row();
    const int column = index.column();
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter.save();
    DC dc(painter);
    NMLVCUSTOMDRAW cd;
    cd.nmcd.hdc = &dc;
    cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
    cd.nmcd.uItemState = (selected ? CDIS_SELECTED : 0) | (option.state & QStyle::State_HasFocus ? CDIS_FOCUS : 0);
    cd.nmcd.lItemlParam = static_cast<LPARAM>(GetItemData(row));
    cd.clrText = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    cd.clrTextBk = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    const RECT cell = Rect(option.rect);

    if (!(m_paintAnswer & CDRF_NOTIFYITEMDRAW)) {
        DrawDefault(dc, cell, row, column, cd.clrText, cd.clrTextBk);
        painter.restore();
        return;
    }
    if (m_item.row != row)
        OfferItem(cd, row);
    bool draw = !(m_item.answer & CDRF_SKIPDEFAULT);
    COLORREF text = m_item.text;
    COLORREF back = m_item.back;
    if (draw && (m_item.answer & CDRF_NOTIFYSUBITEMDRAW) && IsReport()) {
        cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
        cd.nmcd.rc = cell;
        cd.iSubItem = column;
        cd.clrText = text;
        cd.clrTextBk = back;
        draw = !(SendCustomDraw(cd) & CDRF_SKIPDEFAULT);
        text = cd.clrText;
        back = cd.clrTextBk;
    }
    if (draw)
        DrawDefault(dc, cell, row, column, text, back);
    if ((m_item.answer & CDRF_NOTIFYPOSTPAINT) && column == m_model->columnCount() - 1) {
        cd.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
        cd.nmcd.rc = Rect(RowRect(row));
        cd.iSubItem = 0;
        SendCustomDraw(cd);
    }
    painter.restore();
}

void ListCtrl::DrawDefault(DC& dc, const RECT& rc, int item, int subItem, COLORREF text, COLORREF back)
{
    dc.FillSolidRect(rc, back);
    RECT box = rc;
    box.left += 2;
    const int image = subItem == 0 ? m_model->index(item, 0).data(ImageRole).toInt() : -1;
    if (const ImageList* images = m_images[IsReport() ? LVSIL_SMALL : LVSIL_NORMAL]; images && image >= 0) {
        const SIZE size = images->GetImageSize();
        images->Draw(dc, image, {box.left, box.top + (Rect(box).Height() - size.cy) / 2}, ILD_TRANSPARENT);
        box.left += size.cx + 2;
    }
    const QStandardItem* header = m_model->horizontalHeaderItem(subItem);
    const int format = header ? header->data(FormatRole).toInt() : LVCFMT_LEFT;
    const UINT align = format == LVCFMT_RIGHT ? DT_RIGHT : format == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(text);
    dc.DrawText(GetItemText(item, subItem), box, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

} // namespace ui
