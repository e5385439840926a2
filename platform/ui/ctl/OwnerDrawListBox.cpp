#include "platform/ui/ctl/OwnerDrawListBox.h"

#include "platform/text/Utf.h"
#include "platform/ui/ctl/OwnerDrawItems.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/msgids.h"
#include "platform/ui/wnd/Styles.h"

#include <QListWidget>

namespace ui {

OwnerDrawListBox::OwnerDrawListBox() = default;
OwnerDrawListBox::~OwnerDrawListBox() = default;

QListWidget* OwnerDrawListBox::List() const { return qobject_cast<QListWidget*>(Widget()); }

QWidget* OwnerDrawListBox::CreateWidget(QWidget* parent)
{
    m_createdHere = true;
    return new QListWidget(parent);
}

void OwnerDrawListBox::PreSubclassWindow()
{
    QListWidget* list = List();
    if (list == nullptr)
        return;
    OwnerDrawItems::Handlers handlers;
    handlers.draw = [this](DrawItemStruct& dis) { DrawItem(dis); };
    handlers.measure = [this](MeasureItemStruct& mis) { MeasureItem(mis); };
    handlers.remove = [this](DeleteItemStruct& dis) { DeleteItem(dis); };
    handlers.variable = [this] { return (GetStyle() & LBS_OWNERDRAWVARIABLE) != 0; };
    m_items = std::make_unique<OwnerDrawItems>(*this, ODT_LISTBOX, std::move(handlers));
    m_items->Install(*list);
    ApplyStyle();
    // A dialog already reports the selection changes of its template lists.
    if (!m_createdHere)
        return;
    QObject::connect(list, &QListWidget::itemSelectionChanged, m_items.get(), [this] {
        if (!m_selectingByCall)
            NotifyParent(LBN_SELCHANGE);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, m_items.get(), [this] { NotifyParent(LBN_DBLCLK); });
}

void OwnerDrawListBox::ApplyStyle()
{
    QListWidget* list = List();
    const DWORD style = GetStyle();
    list->setSelectionMode(style & LBS_EXTENDEDSEL   ? QAbstractItemView::ExtendedSelection
                           : style & LBS_MULTIPLESEL ? QAbstractItemView::MultiSelection
                                                     : QAbstractItemView::SingleSelection);
    list->setUniformItemSizes((style & LBS_OWNERDRAWVARIABLE) == 0);
}

bool OwnerDrawListBox::MultipleSelection() const { return (GetStyle() & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) != 0; }

void OwnerDrawListBox::NotifyParent(UINT code)
{
    Wnd* parent = GetParent();
    if (parent != nullptr && (GetStyle() & LBS_NOTIFY))
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<int>(GetDlgCtrlID()), static_cast<int>(code)),
                            GetSafeHwnd().ToLParam());
}

int OwnerDrawListBox::GetCount() const { return List() ? List()->count() : 0; }

int OwnerDrawListBox::AddString(std::u16string_view text) { return InsertString(-1, text); }

int OwnerDrawListBox::InsertString(int index, std::u16string_view text)
{
    QListWidget* list = List();
    if (list == nullptr || index < -1 || index > GetCount())
        return LB_ERR;
    const int at = index == -1 ? GetCount() : index;
    list->insertItem(at, text::ToQString(text));
    return at;
}

int OwnerDrawListBox::DeleteString(int index)
{
    if (!Valid(index))
        return LB_ERR;
    m_items->Deleting(index);
    const QSignalBlocker quiet(List()); // a removed row is no selection change of the user's
    delete List()->takeItem(index);
    return GetCount();
}

void OwnerDrawListBox::ResetContent()
{
    while (GetCount() > 0)
        DeleteString(GetCount() - 1);
}

int OwnerDrawListBox::GetCurSel() const
{
    const QListWidget* list = List();
    if (list == nullptr)
        return LB_ERR;
    if (MultipleSelection())
        return list->currentRow() >= 0 ? list->currentRow() : LB_ERR;
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? LB_ERR : list->row(selected.front());
}

int OwnerDrawListBox::SetCurSel(int index)
{
    if (MultipleSelection() || (index != -1 && !Valid(index)))
        return LB_ERR;
    m_selectingByCall = true;
    if (index == -1) {
        List()->clearSelection();
        List()->setCurrentRow(-1);
    } else {
        List()->setCurrentRow(index);
    }
    m_selectingByCall = false;
    return index;
}

int OwnerDrawListBox::SetSel(int index, BOOL select)
{
    if (!MultipleSelection() || (index != -1 && !Valid(index)))
        return LB_ERR;
    m_selectingByCall = true;
    for (int row = index == -1 ? 0 : index; row < (index == -1 ? GetCount() : index + 1); ++row)
        List()->item(row)->setSelected(select != FALSE);
    m_selectingByCall = false;
    return LB_OKAY;
}

int OwnerDrawListBox::GetSel(int index) const
{
    if (!Valid(index))
        return LB_ERR;
    return List()->item(index)->isSelected() ? 1 : 0;
}

int OwnerDrawListBox::GetSelCount() const
{
    if (!MultipleSelection())
        return LB_ERR;
    return static_cast<int>(List()->selectedItems().size());
}

int OwnerDrawListBox::GetSelItems(int maxItems, int* items) const
{
    if (!MultipleSelection())
        return LB_ERR;
    int written = 0;
    for (int row = 0; row < GetCount() && written < maxItems; ++row)
        if (List()->item(row)->isSelected())
            items[written++] = row;
    return written;
}

int OwnerDrawListBox::GetCaretIndex() const
{
    const int row = List() ? List()->currentRow() : -1;
    return row >= 0 ? row : 0;
}

int OwnerDrawListBox::SetCaretIndex(int index, BOOL scroll)
{
    if (!Valid(index))
        return LB_ERR;
    m_selectingByCall = true;
    List()->setCurrentRow(index, QItemSelectionModel::NoUpdate); // the caret moves, the selection stays
    m_selectingByCall = false;
    if (scroll)
        List()->scrollToItem(List()->item(index));
    return LB_OKAY;
}

int OwnerDrawListBox::SetItemData(int index, DWORD_PTR data)
{
    if (!Valid(index))
        return LB_ERR;
    m_items->SetData(index, data);
    return LB_OKAY;
}

DWORD_PTR OwnerDrawListBox::GetItemData(int index) const
{
    return Valid(index) ? static_cast<DWORD_PTR>(m_items->Data(index)) : static_cast<DWORD_PTR>(LB_ERR);
}

int OwnerDrawListBox::GetText(int index, std::u16string& text) const
{
    if (!Valid(index))
        return LB_ERR;
    text = text::FromQString(List()->item(index)->text());
    return static_cast<int>(text.size());
}

int OwnerDrawListBox::GetTextLen(int index) const
{
    std::u16string text;
    return GetText(index, text);
}

int OwnerDrawListBox::SetItemHeight(int index, UINT height)
{
    if (height > 255 || ((GetStyle() & LBS_OWNERDRAWVARIABLE) != 0 && !Valid(index)))
        return LB_ERR; // the window code's item heights fit a byte
    m_items->SetHeight(index, static_cast<int>(height));
    return LB_OKAY;
}

int OwnerDrawListBox::GetItemHeight(int index) const
{
    const bool variable = (GetStyle() & LBS_OWNERDRAWVARIABLE) != 0;
    if (variable && !Valid(index))
        return LB_ERR;
    return m_items->Height(variable ? index : 0, List()->viewport()->width());
}

int OwnerDrawListBox::GetItemRect(int index, RECT* rc) const
{
    if (!Valid(index) || rc == nullptr)
        return LB_ERR;
    *rc = Rect(List()->visualItemRect(List()->item(index)));
    return LB_OKAY;
}

UINT OwnerDrawListBox::ItemFromPoint(POINT pt, BOOL& outside) const
{
    const QListWidget* list = List();
    const QPoint at(pt.x, pt.y);
    const bool inArea = list->viewport()->rect().contains(at);
    if (const QListWidgetItem* item = list->itemAt(at); item != nullptr && inArea) {
        outside = FALSE;
        return static_cast<UINT>(list->row(item));
    }
    outside = TRUE;
    if (GetCount() == 0)
        return 0;
    // Above the first visible item: the top one; otherwise the last one reached.
    const int top = GetTopIndex();
    if (pt.y < list->visualItemRect(list->item(top)).top())
        return static_cast<UINT>(top);
    const QListWidgetItem* below = list->itemAt(QPoint(0, pt.y));
    return static_cast<UINT>(below != nullptr ? list->row(below) : GetCount() - 1);
}

int OwnerDrawListBox::GetTopIndex() const
{
    const QListWidgetItem* item = List() ? List()->itemAt(QPoint(0, 0)) : nullptr;
    return item != nullptr ? List()->row(item) : 0;
}

int OwnerDrawListBox::SetTopIndex(int index)
{
    if (!Valid(index))
        return LB_ERR;
    List()->scrollToItem(List()->item(index), QAbstractItemView::PositionAtTop);
    return LB_OKAY;
}

int OwnerDrawListBox::AddFromMessage(int index, LPARAM lParam)
{
    // Owner-drawn lists without strings keep the value itself as the item's data.
    const bool strings = (GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) == 0 || (GetStyle() & LBS_HASSTRINGS);
    if (strings)
        return InsertString(index, lParam != 0 ? std::u16string_view(reinterpret_cast<const char16_t*>(lParam)) : u"");
    const int at = InsertString(index, u"");
    if (at != LB_ERR)
        SetItemData(at, static_cast<DWORD_PTR>(lParam));
    return at;
}

LRESULT OwnerDrawListBox::SelectionMessage(const Msg& msg)
{
    const int index = static_cast<int>(msg.wParam);
    switch (msg.message) {
    case LB_SETSEL: return SetSel(static_cast<int>(msg.lParam), static_cast<BOOL>(msg.wParam));
    case LB_SETCURSEL: return SetCurSel(index);
    case LB_GETSEL: return GetSel(index);
    case LB_GETCURSEL: return GetCurSel();
    case LB_GETSELCOUNT: return GetSelCount();
    case LB_GETSELITEMS: return GetSelItems(index, reinterpret_cast<int*>(msg.lParam));
    case LB_SETCARETINDEX: return SetCaretIndex(index);
    case LB_GETCARETINDEX: return GetCaretIndex();
    default: return LB_ERR;
    }
}

LRESULT OwnerDrawListBox::DefWindowProc(Msg& msg)
{
    if (List() == nullptr)
        return Wnd::DefWindowProc(msg);
    const int index = static_cast<int>(msg.wParam);
    switch (msg.message) {
    case LB_ADDSTRING: return AddFromMessage(-1, msg.lParam);
    case LB_INSERTSTRING: return AddFromMessage(index, msg.lParam);
    case LB_DELETESTRING: return DeleteString(index);
    case LB_RESETCONTENT: ResetContent(); return LB_OKAY;
    case LB_GETCOUNT: return GetCount();
    case LB_GETTEXTLEN: return GetTextLen(index);
    case LB_GETTOPINDEX: return GetTopIndex();
    case LB_SETTOPINDEX: return SetTopIndex(index);
    case LB_GETITEMRECT: return GetItemRect(index, reinterpret_cast<RECT*>(msg.lParam));
    case LB_GETITEMDATA: return static_cast<LRESULT>(GetItemData(index));
    case LB_SETITEMDATA: return SetItemData(index, static_cast<DWORD_PTR>(msg.lParam));
    case LB_SETITEMHEIGHT: return SetItemHeight(index, static_cast<UINT>(msg.lParam));
    case LB_GETITEMHEIGHT: return GetItemHeight(index);
    case LB_ITEMFROMPOINT: {
        BOOL outside = FALSE;
        const UINT item = ItemFromPoint(POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)}, outside);
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(item), static_cast<WORD>(outside ? 1 : 0)));
    }
    case LB_SETSEL:
    case LB_SETCURSEL:
    case LB_GETSEL:
    case LB_GETCURSEL:
    case LB_GETSELCOUNT:
    case LB_GETSELITEMS:
    case LB_SETCARETINDEX:
    case LB_GETCARETINDEX:
        return SelectionMessage(msg);
    default:
        return Wnd::DefWindowProc(msg);
    }
}

void OwnerDrawListBox::DrawItem(DrawItemStruct& dis)
{
    std::u16string text;
    GetText(static_cast<int>(dis.itemID), text);
    OwnerDrawItems::DrawText(dis, text);
}

void OwnerDrawListBox::MeasureItem(MeasureItemStruct& mis) { mis.itemHeight = OwnerDrawItems::TextHeight(*List()); }

} // namespace ui
