#include "platform/ui/ctl/OwnerDrawComboBox.h"

#include "platform/text/Utf.h"
#include "platform/ui/ctl/OwnerDrawItems.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <QStyleOptionComboBox>

namespace ui {

UI_BEGIN_MESSAGE_MAP(OwnerDrawComboBox, Wnd)
    UI_ON_WM_PAINT()
UI_END_MESSAGE_MAP()

OwnerDrawComboBox::OwnerDrawComboBox() = default;
OwnerDrawComboBox::~OwnerDrawComboBox() = default;

QComboBox* OwnerDrawComboBox::Combo() const { return qobject_cast<QComboBox*>(Widget()); }

QWidget* OwnerDrawComboBox::CreateWidget(QWidget* parent) { return new QComboBox(parent); }

void OwnerDrawComboBox::PreSubclassWindow()
{
    QComboBox* combo = Combo();
    if (combo == nullptr)
        return;
    OwnerDrawItems::Handlers handlers;
    handlers.draw = [this](DrawItemStruct& dis) { DrawItem(dis); };
    handlers.measure = [this](MeasureItemStruct& mis) { MeasureItem(mis); };
    handlers.remove = [this](DeleteItemStruct& dis) { DeleteItem(dis); };
    handlers.variable = [this] { return (GetStyle() & CBS_OWNERDRAWVARIABLE) != 0; };
    m_items = std::make_unique<OwnerDrawItems>(*this, ODT_COMBOBOX, std::move(handlers));
    m_items->Install(*combo->view());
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
    m_items->Deleting(index);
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
    m_items->SetData(index, data);
    return 0;
}

DWORD_PTR OwnerDrawComboBox::GetItemData(int index) const
{
    return Valid(index) ? static_cast<DWORD_PTR>(m_items->Data(index)) : static_cast<DWORD_PTR>(CB_ERR);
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
    if ((GetStyle() & CBS_OWNERDRAWVARIABLE) != 0 && !Valid(index))
        return CB_ERR;
    m_items->SetHeight(index, static_cast<int>(height));
    return 0;
}

int OwnerDrawComboBox::GetItemHeight(int index) const
{
    if (index == -1)
        return m_fieldHeight >= 0 ? m_fieldHeight : Combo()->height();
    if (!Valid(index))
        return CB_ERR;
    return m_items->Height(index, Combo()->width());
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

void OwnerDrawComboBox::OnPaint(DC& dc)
{
    QComboBox* combo = Combo();
    if (m_items == nullptr) { // not a combo box after all: it paints as it likes
        Default();
        return;
    }
    QPainter& painter = *dc.Painter();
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
    m_items->Draw(painter, Rect(field), combo->currentIndex(), ODA_DRAWENTIRE, state);
}

void OwnerDrawComboBox::DrawItem(DrawItemStruct& dis)
{
    std::u16string text;
    GetLBText(static_cast<int>(dis.itemID), text);
    OwnerDrawItems::DrawText(dis, text);
}

void OwnerDrawComboBox::MeasureItem(MeasureItemStruct& mis) { mis.itemHeight = OwnerDrawItems::TextHeight(*Combo()); }

} // namespace ui
