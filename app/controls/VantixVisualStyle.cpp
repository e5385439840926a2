#include "app/controls/VantixVisualStyle.h"

#include "app/controls/ColorSchemes.h"
#include "app/controls/GradientRect.h"
#include "app/controls/VantixMenuBar.h"
#include "app/controls/VantixToolBar.h"
#include "core/gdi/ColorConversion.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPolygon>
#include <QStatusBar>
#include <QToolBar>

namespace controls {
namespace {

using ui::HighlightState;
using ui::ScrollPartState;

bool Highlighted(HighlightState state)
{
    return state >= HighlightState::Hot && state <= HighlightState::Checked;
}

void FrameWith(ui::DC& dc, const RECT& rc, COLORREF colour) { dc.FrameRect(rc, ui::Brush(colour)); }

void Line(ui::DC& dc, POINT from, POINT to, COLORREF colour)
{
    const ui::Pen old = dc.SelectObject(ui::Pen(ui::PS_SOLID, 1, colour));
    dc.MoveTo(from.x, from.y);
    dc.LineTo(to.x, to.y);
    dc.SelectObject(old);
}

// The scheme's colour of the program's own bars that ask for it; CLR_NONE for others.
COLORREF SchemeBackground(const QWidget* bar)
{
    if (const VantixMenuBar* menuBar = VantixMenuBar::FromBar(bar); menuBar && menuBar->HasSchemeBackground())
        return menuBar->GetBackgroundColor();
    if (const VantixToolBar* toolBar = VantixToolBar::FromBar(bar); toolBar && toolBar->HasSchemeBackground())
        return toolBar->GetBackgroundColor();
    return ui::CLR_NONE;
}

// An active caption in the accent gradient, an inactive one in the given pair; answers the text colour.
COLORREF FillCaption(ui::DC& dc, const RECT& rc, bool active, COLORREF inactiveTop, COLORREF inactiveBottom)
{
    if (active) {
        DrawGradientRect(dc, rc, GetCaptionActive(), GetCaptionActive2());
        return GetCaptionText();
    }
    DrawGradientRect(dc, rc, inactiveTop, inactiveBottom);
    return GetCaptionInactiveText();
}

// The caption of a tasks-pane group has its top-left corner cut off.
ui::Region CutCornerRegion(const ui::DC& dc, const RECT& rc)
{
    const POINT corners[] = {{rc.left, rc.bottom},       {rc.left, rc.top + 4}, {rc.left + 1, rc.top + 2},
                             {rc.left + 2, rc.top + 1},  {rc.left + 4, rc.top}, {rc.right, rc.top},
                             {rc.right, rc.bottom}};
    QPolygon polygon;
    for (const POINT& p : corners) {
        const POINT d = dc.LogicalToDevice(p);
        polygon << QPoint(d.x, d.y);
    }
    return ui::Region(QRegion(polygon));
}

} // namespace

VantixVisualStyle::VantixVisualStyle() { OnUpdateSystemColors(); }

void VantixVisualStyle::OnUpdateSystemColors()
{
    EnsureColorSchemes();
    m_hotFill = GetToolBarHotFill();
    m_hotFill2 = GetToolBarHotFill2();
    m_separatorPen = ui::Pen(ui::PS_SOLID, 1, GetToolBarShadow2());
}

void VantixVisualStyle::OnFillBarBackground(ui::DC& dc, QWidget* bar, const RECT& rc, COLORREF colour)
{
    if (colour == ui::CLR_NONE)
        colour = SchemeBackground(bar);
    if (colour != ui::CLR_NONE && colour != ui::CLR_INVALID) {
        dc.FillSolidRect(rc, colour);
    } else if (qobject_cast<QStatusBar*>(bar) != nullptr) {
        dc.FillSolidRect(rc, GetPaneFaceDark());
    } else if (const auto* toolBar = qobject_cast<QToolBar*>(bar)) {
        if (toolBar->orientation() == Qt::Horizontal)
            DrawGradientRect(dc, rc, GetToolBarFaceDark(), GetToolBarFaceLight());
        else
            DrawGradientRect(dc, rc, GetToolBarFaceLight(), GetToolBarFaceDark(), true);
    } else if (qobject_cast<QDockWidget*>(bar) != nullptr || qobject_cast<QMainWindow*>(bar) != nullptr) {
        DrawGradientRect(dc, rc, GetPaneFaceDark2(), GetPaneFaceLight());
    } else {
        dc.FillSolidRect(rc, GetFrameFaceLight());
    }
}

void VantixVisualStyle::OnFillPopupMenuBackground(ui::DC& dc, const RECT& rc, int gutterWidth)
{
    dc.FillSolidRect(rc, GetMenuBack());
    if (!HasMenuGutter() || gutterWidth <= 0)
        return;
    const RECT gutter{rc.left, rc.top + 1, std::min<LONG>(rc.left + gutterWidth, rc.right), rc.bottom - 1};
    DrawGradientRect(dc, gutter, GetToolBarFaceLight(), GetToolBarFaceDark(), true);
}

bool VantixVisualStyle::HasMenuGutter() const { return GetMenuGutterFlag() != 0; }

COLORREF VantixVisualStyle::OnFillPaneCaption(ui::DC& dc, QWidget*, const RECT& rc, bool active)
{
    return FillCaption(dc, rc, active, GetPaneCaptionInactive(), GetPaneCaptionInactive2());
}

COLORREF VantixVisualStyle::OnFillMiniFrameCaption(ui::DC& dc, const RECT& rc, bool active)
{
    return FillCaption(dc, rc, active, GetCaptionInactive(), GetCaptionInactive2());
}

void VantixVisualStyle::OnFillHighlightedArea(ui::DC& dc, const RECT& rc, HighlightState state)
{
    if (!Highlighted(state))
        return;
    ui::Rect area(rc);
    area.DeflateRect(1, 1);
    DrawGradientRect(dc, area, m_hotFill, m_hotFill2);
}

void VantixVisualStyle::OnDrawButtonBorder(ui::DC& dc, const RECT& rc, HighlightState state)
{
    if (!Highlighted(state))
        return;
    const COLORREF colour = state == HighlightState::Checked ? GetMenuHotFill() : GetPaneBorderShadow();
    FrameWith(dc, RECT{rc.left, rc.top, rc.right - 1, rc.bottom - 1}, colour);
}

void VantixVisualStyle::OnDrawMenuButtonSplitLine(ui::DC& dc, const RECT& rc, bool vertical)
{
    Line(dc, {rc.left, rc.top}, vertical ? POINT{rc.left, rc.bottom} : POINT{rc.right, rc.top}, GetPaneBorderShadow());
}

int VantixVisualStyle::MenuArrowStyle() const { return CurrentColorScheme == 2 || CurrentColorScheme == 4 ? 3 : 0; }

void VantixVisualStyle::OnDrawComboDropButton(ui::DC& dc, const RECT& rc, bool pressed, bool hot)
{
    if (pressed || hot) {
        DrawGradientRect(dc, rc, m_hotFill, m_hotFill2);
        FrameWith(dc, rc, GetPaneBorderShadow());
    } else {
        DrawGradientRect(dc, rc, GetComboFaceLight(), GetComboFaceDark2());
        dc.Draw3dRect(rc, GetFrameBack(), GetFrameBack());
    }
    DrawChevron(dc, rc, Direction::Down, GetComboText());
}

void VantixVisualStyle::OnEraseTabArea(ui::DC& dc, const RECT& rc) { dc.FillSolidRect(rc, GetFrameBack2()); }

void VantixVisualStyle::OnDrawTab(ui::DC& dc, const RECT& rc, bool active)
{
    const RECT face{rc.left + 2, rc.top + 2, rc.right, rc.bottom - 1};
    FillCaption(dc, face, active, GetCaptionInactive(), GetCaptionInactive2());
    FrameWith(dc, face, GetPaneBorderShadow());
}

void VantixVisualStyle::OnDrawTasksGroupCaption(ui::DC& dc, const RECT& rc, const ui::TasksGroupCaption& group)
{
    dc.SaveDC();
    const ui::Region corner = CutCornerRegion(dc, rc);
    dc.SelectClipRgn(&corner, ui::RGN_AND);
    if (group.special)
        DrawGradientRect(dc, rc, GetCaptionActive(), GetCaptionActive2());
    else
        DrawGradientRect(dc, rc, GetStyleEdge(), GetStyleEdge2());
    dc.RestoreDC(-1);

    ui::Rect box(rc);
    box.DeflateRect(1, 1);
    box.left += 5;
    const COLORREF text = group.textColour != ui::CLR_NONE ? group.textColour
                          : group.special                  ? GetCaptionText()
                                                           : GetTaskPaneText();
    if (group.collapsible) {
        // The collapse button: a chevron pointing where the body will go.
        const LONG side = box.Height();
        DrawChevron(dc, ui::Rect(box.right - side, box.top + 1, box.right, box.bottom + 1),
                    group.collapsed ? Direction::Down : Direction::Up, text);
        box.right -= side;
    }
    ui::FontDesc bold = ui::Font().Desc();
    bold.weight = ui::FW_BOLD;
    const ui::Font old = dc.SelectObject(ui::Font(bold));
    dc.SetBkMode(ui::TRANSPARENT);
    dc.SetTextColor(text);
    dc.DrawText(group.text, box, ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_END_ELLIPSIS | ui::DT_NOPREFIX);
    dc.SelectObject(old);
}

void VantixVisualStyle::OnDrawTasksGroupBorder(ui::DC& dc, const RECT& rc)
{
    const ui::Pen old = dc.SelectObject(ui::Pen(ui::PS_SOLID, 1, GetStyleFaceLight2()));
    const POINT sides[] = {{rc.left, rc.top}, {rc.left, rc.bottom - 1}, {rc.right - 1, rc.bottom - 1},
                           {rc.right - 1, rc.top - 1}};
    dc.Polyline(sides, 4);
    dc.SelectObject(old);
}

void VantixVisualStyle::OnDrawTask(ui::DC& dc, const RECT& rc, const ui::TasksPaneItem& task)
{
    if (task.kind == ui::TasksPaneItem::Kind::Separator) {
        const int y = (rc.top + rc.bottom) / 2;
        const ui::Pen old = dc.SelectObject(m_separatorPen);
        dc.MoveTo(rc.left, y);
        dc.LineTo(rc.right, y);
        dc.SelectObject(old);
        return;
    }
    const bool command = task.kind == ui::TasksPaneItem::Kind::Command;
    COLORREF colour = task.colour != ui::CLR_NONE ? task.colour : GetFrameText();
    if (command && !task.enabled)
        colour = GetToolBarDisabledText();
    else if (command && task.hot)
        colour = task.hotColour != ui::CLR_NONE ? task.hotColour : GetTaskPaneHotText();
    RECT box = rc;
    dc.SetBkMode(ui::TRANSPARENT);
    dc.SetTextColor(colour);
    dc.DrawText(task.text, box,
                ui::DT_NOPREFIX |
                    (task.wrap ? ui::DT_WORDBREAK : ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_END_ELLIPSIS));
}

void VantixVisualStyle::OnFillAutoHideButton(ui::DC& dc, const RECT& rc, bool vertical)
{
    DrawGradientRect(dc, rc, GetCaptionInactive(), GetCaptionInactive2(), vertical, true);
}

void VantixVisualStyle::OnDrawAutoHideButtonBorder(ui::DC& dc, const RECT& rc)
{
    FrameWith(dc, rc, GetPaneBorderShadow());
}

COLORREF VantixVisualStyle::InactiveTextColor() const { return GetCaptionInactiveText(); }

COLORREF VantixVisualStyle::BarTextColor() const { return GetToolBarText(); }

COLORREF VantixVisualStyle::TabTextColor(bool active) const
{
    return active ? GetFrameCaptionText() : GetFrameInactiveCaptionText();
}

void VantixVisualStyle::DrawLongEdges(ui::DC& dc, const RECT& rc, bool horizontal) const
{
    if (horizontal) {
        dc.FillSolidRect(RECT{rc.left, rc.top, rc.right, rc.top + 1}, GetScrollEdge());
        dc.FillSolidRect(RECT{rc.left, rc.bottom - 1, rc.right, rc.bottom}, GetScrollEdge());
    } else {
        dc.FillSolidRect(RECT{rc.left, rc.top, rc.left + 1, rc.bottom}, GetScrollEdge());
        dc.FillSolidRect(RECT{rc.right - 1, rc.top, rc.right, rc.bottom}, GetScrollEdge());
    }
}

void VantixVisualStyle::OnScrollBarTrack(ui::DC& dc, const RECT& rc, const ui::ScrollBarPart& part)
{
    dc.FillSolidRect(rc, GetScrollTrack());
    DrawLongEdges(dc, rc, part.horizontal);
}

void VantixVisualStyle::OnScrollBarThumb(ui::DC& dc, const RECT& rc, const ui::ScrollBarPart& part)
{
    const COLORREF face = part.state == ScrollPartState::Pressed ? GetScrollThumbPressed()
                          : part.state == ScrollPartState::Hot   ? GetScrollThumbHot()
                                                                 : GetScrollThumb();
    dc.FillSolidRect(rc, face);
    DrawLongEdges(dc, rc, part.horizontal);
}

void VantixVisualStyle::OnScrollBarArrow(ui::DC& dc, const RECT& rc, const ui::ScrollBarPart& part)
{
    dc.FillSolidRect(rc, GetScrollEdge());
    ui::Rect inner(rc);
    if (part.horizontal) {
        inner.top += 1, inner.bottom -= 1;
        (part.first ? inner.left : inner.right) += part.first ? 1 : -1;
    } else {
        inner.left += 1, inner.right -= 1;
        (part.first ? inner.top : inner.bottom) += part.first ? 1 : -1;
    }
    const COLORREF face = part.state == ScrollPartState::Pressed ? GetScrollButtonPressed()
                          : part.state == ScrollPartState::Hot   ? GetScrollButtonHot()
                                                                 : GetScrollEdge();
    dc.FillSolidRect(inner, face);
    const Direction towards = part.horizontal ? (part.first ? Direction::Left : Direction::Right)
                                              : (part.first ? Direction::Up : Direction::Down);
    DrawChevron(dc, rc, towards, GetScrollArrow());
}

} // namespace controls
