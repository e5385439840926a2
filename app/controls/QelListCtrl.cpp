#include "app/controls/QelListCtrl.h"

#include "app/controls/FlatFrame.h"
#include "platform/ui/cmd/MessageMap.h"
#include "platform/ui/ctl/CtlColor.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/DisplayScale.h"
#include "platform/ui/gfx/GdiConstants.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/SystemColors.h"
#include "platform/ui/wnd/Styles.h"

#include <QAbstractItemView>
#include <QTreeView>
#include <QPalette>

#include <algorithm>

namespace controls {
namespace {

constexpr UINT TextFormat = ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_END_ELLIPSIS | ui::DT_NOPREFIX;

COLORREF PaletteColour(const QWidget* widget, QPalette::ColorRole role)
{
    const QColor c = widget->palette().color(role);
    return RGB(c.red(), c.green(), c.blue());
}

} // namespace

UI_BEGIN_MESSAGE_MAP(QelListCtrl, ui::ListCtrl)
    UI_ON_NOTIFY_REFLECT(ui::NM_CUSTOMDRAW, OnCustomDraw)
UI_END_MESSAGE_MAP()

QelListCtrl::QelListCtrl()
    : m_selectionText(ui::GetSysColor(ui::COLOR_HIGHLIGHTTEXT)), m_selection(ui::GetSysColor(ui::COLOR_HIGHLIGHT)),
      m_frameColour(ui::CLR_INVALID)
{
}

void QelListCtrl::SetSelectionColors(COLORREF selection, COLORREF selectionText)
{
    m_selection = selection;
    m_selectionText = selectionText;
}

void QelListCtrl::PreSubclassWindow()
{
    ListCtrl::PreSubclassWindow();
    if (GetExStyle() & ui::WS_EX_CLIENTEDGE)
        SetNonClientMargins(RECT{ClientEdgeWidth, ClientEdgeWidth, ClientEdgeWidth, ClientEdgeWidth});
}

void QelListCtrl::OnNcPaint(ui::DC& dc)
{
    if (!(GetExStyle() & ui::WS_EX_CLIENTEDGE) || !m_drawFrame)
        return;
    ui::NegotiateCtlColor(dc, *this, ui::CTLCOLOR_DLG);
    DrawFlatFrame(dc, *this, FlatFrameColour(dc, m_frameColour));
}

void QelListCtrl::OnCustomDraw(ui::NMHDR* header, LRESULT* result)
{
    auto* cd = reinterpret_cast<ui::NMLVCUSTOMDRAW*>(header);
    switch (cd->nmcd.dwDrawStage) {
    case ui::CDDS_PREPAINT:
        *result = ui::CDRF_NOTIFYITEMDRAW;
        return;
    case ui::CDDS_ITEMPREPAINT:
        if (qobject_cast<const QTreeView*>(Widget()) != nullptr) {
            *result = ui::CDRF_NOTIFYSUBITEMDRAW;
            return;
        }
        DrawSubItem(*cd->nmcd.hdc, cd->nmcd.rc, static_cast<int>(cd->nmcd.dwItemSpec), 0);
        *result = ui::CDRF_SKIPDEFAULT;
        return;
    case ui::CDDS_ITEMPREPAINT | ui::CDDS_SUBITEM:
        DrawSubItem(*cd->nmcd.hdc, cd->nmcd.rc, static_cast<int>(cd->nmcd.dwItemSpec), cd->iSubItem);
        *result = ui::CDRF_SKIPDEFAULT;
        return;
    default:
        *result = ui::CDRF_DODEFAULT;
    }
}

void QelListCtrl::DrawSubItem(ui::DC& dc, const RECT& bounds, int item, int subItem)
{
    const std::u16string text = GetItemText(item, subItem);
    const bool selected = (GetItemState(item, ui::LVIS_SELECTED) & ui::LVIS_SELECTED) != 0;
    const QWidget* view = View();
    dc.FillSolidRect(bounds, view ? PaletteColour(view, QPalette::Base) : ui::GetSysColor(ui::COLOR_WINDOW));
    ui::Rect textRect(bounds);
    const int margin = ui::DisplayScale::ScaleY(5);
    textRect.DeflateRect(margin, 0);
    COLORREF colour = view ? PaletteColour(view, QPalette::Text) : ui::GetSysColor(ui::COLOR_WINDOWTEXT);
    if (selected) {
        const LONG textWidth = std::min<LONG>(dc.GetTextExtent(text).cx, textRect.Width());
        dc.FillSolidRect(RECT{textRect.left - 2, bounds.top, textRect.left + textWidth + 2, bounds.bottom}, m_selection);
        colour = m_selectionText;
    }
    dc.SetBkMode(ui::TRANSPARENT);
    dc.SetTextColor(colour);
    RECT box = textRect;
    dc.DrawText(text, box, TextFormat);
}

} // namespace controls
