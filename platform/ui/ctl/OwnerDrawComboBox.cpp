#include "platform/ui/ctl/OwnerDrawComboBox.h"

#include "platform/text/Utf.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/SystemColors.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

namespace ui {
namespace {

constexpr int DataRole = Qt::UserRole + 1;
constexpr int HeightRole = Qt::UserRole + 2;

class ItemPainter : public QStyledItemDelegate {
public:
    ItemPainter(OwnerDrawComboBox& owner, QObject* parent) : QStyledItemDelegate(parent), m_owner(owner) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_owner.PaintItem(*painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // Items span the list, as the width handed to MeasureItem says.
        const int width = m_owner.Combo()->view()->viewport()->width();
        return QSize(width, m_owner.MeasuredHeight(index.row(), width));
    }

private:
    OwnerDrawComboBox& m_owner;
};

// The closed box shows its current item the way the list does.
class DrawnCombo : public QComboBox {
public:
    DrawnCombo(OwnerDrawComboBox& owner, QWidget* parent) : QComboBox(parent), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_owner.PaintClosedBox(painter);
    }

private:
    OwnerDrawComboBox& m_owner;
};

} // namespace

OwnerDrawComboBox::OwnerDrawComboBox() = default;
OwnerDrawComboBox::~OwnerDrawComboBox() = default;

QComboBox* OwnerDrawComboBox::Combo() const { return qobject_cast<QComboBox*>(Widget()); }

QWidget* OwnerDrawComboBox::CreateWidget(QWidget* parent) { return new DrawnCombo(*this, parent); }

void OwnerDrawComboBox::PreSubclassWindow()
{
    if (QComboBox* combo = Combo())
        combo->setItemDelegate(new ItemPainter(*this, combo));
}

int OwnerDrawComboBox::GetCount() const { return Combo() ? Combo()->count() : 0; }

int OwnerDrawComboBox::AddString(std::u16string_view text) { return InsertString(-1, text); }

int OwnerDrawComboBox::InsertString(int index, std::u16string_view text)
{
    QComboBox* combo = Combo();
    if (combo == nullptr || index < -1 || index > GetCount())
        return CB_ERR;
    const int at = index == -1 ? GetCount() : index;
    const bool noneSelected = combo->currentIndex() < 0;
    combo->insertItem(at, text::ToQString(text));
    if (noneSelected)
        combo->setCurrentIndex(-1); // adding items selects none of them
    return at;
}

int OwnerDrawComboBox::DeleteString(int index)
{
    if (!Valid(index))
        return CB_ERR;
    DeleteItemStruct dis{ODT_COMBOBOX, GetDlgCtrlID(), static_cast<UINT>(index), GetSafeHwnd(), GetItemData(index)};
    DeleteItem(dis);
    Combo()->removeItem(index);
    return GetCount();
}

void OwnerDrawComboBox::ResetContent()
{
    while (GetCount() > 0)
        DeleteString(GetCount() - 1);
}

int OwnerDrawComboBox::GetCurSel() const { return Combo() && Combo()->currentIndex() >= 0 ? Combo()->currentIndex() : CB_ERR; }

int OwnerDrawComboBox::SetCurSel(int index)
{
    if (index != -1 && !Valid(index))
        return CB_ERR;
    Combo()->setCurrentIndex(index);
    return index;
}

int OwnerDrawComboBox::SetItemData(int index, DWORD_PTR data)
{
    if (!Valid(index))
        return CB_ERR;
    Combo()->setItemData(index, QVariant::fromValue<qulonglong>(data), DataRole);
    return 0;
}

DWORD_PTR OwnerDrawComboBox::GetItemData(int index) const
{
    return Valid(index) ? static_cast<DWORD_PTR>(Combo()->itemData(index, DataRole).toULongLong())
                        : static_cast<DWORD_PTR>(CB_ERR);
}

int OwnerDrawComboBox::GetLBText(int index, std::u16string& text) const
{
    if (!Valid(index))
        return CB_ERR;
    text = text::FromQString(Combo()->itemText(index));
    return static_cast<int>(text.size());
}

int OwnerDrawComboBox::SetItemHeight(int index, UINT height)
{
    if (index == -1) {
        m_fieldHeight = static_cast<int>(height);
        Combo()->updateGeometry();
        return 0;
    }
    if (!Variable()) {
        m_fixedHeight = static_cast<int>(height); // one height for every item
    } else {
        if (!Valid(index))
            return CB_ERR;
        Combo()->setItemData(index, static_cast<int>(height), HeightRole);
    }
    Combo()->view()->doItemsLayout();
    return 0;
}

int OwnerDrawComboBox::GetItemHeight(int index) const
{
    if (index == -1)
        return m_fieldHeight >= 0 ? m_fieldHeight : Combo()->height();
    if (!Valid(index))
        return CB_ERR;
    return const_cast<OwnerDrawComboBox*>(this)->MeasuredHeight(index, Combo()->width());
}

int OwnerDrawComboBox::SetDroppedWidth(UINT width)
{
    Combo()->view()->setMinimumWidth(static_cast<int>(width));
    return static_cast<int>(width);
}

int OwnerDrawComboBox::GetDroppedWidth() const { return std::max(Combo()->view()->minimumWidth(), Combo()->width()); }

BOOL OwnerDrawComboBox::SetCueBanner(std::u16string_view text)
{
    Combo()->setPlaceholderText(text::ToQString(text));
    return TRUE;
}

int OwnerDrawComboBox::MeasuredHeight(int row, int width)
{
    if (!Variable() && m_fixedHeight >= 0)
        return m_fixedHeight;
    if (Variable()) {
        const QVariant set = Combo()->itemData(row, HeightRole);
        if (set.isValid())
            return set.toInt();
    }
    MeasureItemStruct mis;
    mis.CtlType = ODT_COMBOBOX;
    mis.CtlID = GetDlgCtrlID();
    mis.itemID = Variable() ? static_cast<UINT>(row) : 0;
    mis.itemWidth = static_cast<UINT>(width);
    mis.itemData = Variable() ? GetItemData(row) : 0;
    MeasureItem(mis);
    const int height = static_cast<int>(mis.itemHeight);
    if (Variable())
        Combo()->setItemData(row, height, HeightRole);
    else
        m_fixedHeight = height;
    return height;
}

void OwnerDrawComboBox::Draw(QPainter& painter, const RECT& rc, int item, UINT state)
{
    painter.save();
    painter.setClipRect(ToQRect(rc));
    DC dc(painter);
    DrawItemStruct dis;
    dis.CtlType = ODT_COMBOBOX;
    dis.CtlID = GetDlgCtrlID();
    dis.itemID = static_cast<UINT>(item);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    dis.hwndItem = GetSafeHwnd();
    dis.hDC = &dc;
    dis.rcItem = rc;
    dis.itemData = item >= 0 ? GetItemData(item) : 0;
    DrawItem(dis);
    painter.restore();
}

void OwnerDrawComboBox::PaintItem(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    UINT state = 0;
    if (option.state & QStyle::State_Selected)
        state |= ODS_SELECTED;
    if (option.state & QStyle::State_HasFocus)
        state |= ODS_FOCUS;
    if (!(option.state & QStyle::State_Enabled))
        state |= ODS_DISABLED;
    Draw(painter, Rect(option.rect), index.row(), state);
}

void OwnerDrawComboBox::PaintClosedBox(QPainter& painter)
{
    QComboBox* combo = Combo();
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    opt.frame = combo->hasFrame();
    QStyle* style = combo->style();
    style->drawComplexControl(QStyle::CC_ComboBox, &opt, &painter, combo);
    const QRect field = style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    UINT state = ODS_COMBOBOXEDIT;
    if (combo->hasFocus())
        state |= ODS_SELECTED | ODS_FOCUS;
    if (!combo->isEnabled())
        state |= ODS_DISABLED;
    Draw(painter, Rect(field), combo->currentIndex(), state);
}

void OwnerDrawComboBox::DrawItem(DrawItemStruct& dis)
{
    const bool selected = (dis.itemState & ODS_SELECTED) != 0;
    dis.hDC->FillSolidRect(dis.rcItem, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    std::u16string text;
    if (GetLBText(static_cast<int>(dis.itemID), text) == CB_ERR)
        return;
    RECT box = dis.rcItem;
    box.left += 2;
    dis.hDC->SetBkMode(TRANSPARENT);
    dis.hDC->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    dis.hDC->DrawText(text, box, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void OwnerDrawComboBox::MeasureItem(MeasureItemStruct& mis)
{
    mis.itemHeight = static_cast<UINT>(QFontMetrics(Combo()->font()).height() + 2);
}

} // namespace ui
