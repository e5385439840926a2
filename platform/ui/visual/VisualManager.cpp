#include "platform/ui/visual/VisualManager.h"

#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/SystemColors.h"
#include "platform/ui/visual/KitStyle.h"

#include <QApplication>
#include <QEvent>

#include <algorithm>

namespace ui {
namespace {

std::unique_ptr<VisualManager>& Installed()
{
    static std::unique_ptr<VisualManager> manager;
    return manager;
}

// A change of the application's palette is this platform's system colour change.
class ColourChangeWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
            VisualManager::Instance().OnUpdateSystemColors();
        return false;
    }
};

void WatchColourChanges()
{
    static ColourChangeWatcher* watcher = nullptr;
    if (watcher != nullptr || qApp == nullptr)
        return;
    watcher = new ColourChangeWatcher(qApp);
    qApp->installEventFilter(watcher);
}

void UseKitStyle()
{
    if (qApp != nullptr && dynamic_cast<KitStyle*>(QApplication::style()) == nullptr)
        QApplication::setStyle(new KitStyle);
}

bool Drawn(HighlightState state) { return state >= HighlightState::Hot && state <= HighlightState::Checked; }

} // namespace

void VisualManager::Install(std::unique_ptr<VisualManager> manager)
{
    Installed() = std::move(manager);
    UseKitStyle();
    WatchColourChanges();
    Instance().OnUpdateSystemColors();
}

VisualManager& VisualManager::Instance()
{
    if (!Installed())
        Installed() = std::make_unique<VisualManager>();
    return *Installed();
}

void VisualManager::OnFillBarBackground(DC& dc, QWidget*, const RECT& rc, COLORREF colour)
{
    dc.FillSolidRect(rc, colour != CLR_NONE ? colour : GetSysColor(COLOR_BTNFACE));
}

void VisualManager::OnFillPopupMenuBackground(DC& dc, const RECT& rc, int gutterWidth)
{
    dc.FillSolidRect(rc, GetSysColor(COLOR_MENU));
    if (!HasMenuGutter() || gutterWidth <= 0)
        return;
    const Rect gutter(rc.left, rc.top + 1, std::min<LONG>(rc.left + gutterWidth, rc.right), rc.bottom - 1);
    dc.GradientFill(gutter, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNFACE), GRADIENT_FILL_RECT_H);
}

COLORREF VisualManager::OnFillPaneCaption(DC& dc, QWidget*, const RECT& rc, bool active)
{
    return OnFillMiniFrameCaption(dc, rc, active);
}

COLORREF VisualManager::OnFillMiniFrameCaption(DC& dc, const RECT& rc, bool active)
{
    dc.FillSolidRect(rc, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    return GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
}

void VisualManager::OnDrawStatusBarPaneContent(DC& dc, const RECT& rc, const std::u16string& text, bool enabled)
{
    RECT box = rc;
    box.left += 2;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    dc.DrawText(text, box, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void VisualManager::OnDrawStatusBarProgress(DC& dc, const RECT& rc, long position, long total, COLORREF colour)
{
    if (position <= 0 || total <= 0)
        return;
    Rect done(rc);
    done.right = done.left + static_cast<LONG>(static_cast<long long>(done.Width()) * std::min(position, total) / total);
    dc.FillSolidRect(done, colour);
}

void VisualManager::OnFillHighlightedArea(DC& dc, const RECT& rc, HighlightState state)
{
    if (!Drawn(state))
        return;
    dc.FillSolidRect(rc, GetSysColor(state == HighlightState::Pressed ? COLOR_BTNSHADOW : COLOR_3DLIGHT));
}

void VisualManager::OnDrawButtonBorder(DC& dc, const RECT& rc, HighlightState state)
{
    if (Drawn(state))
        dc.FrameRect(rc, Brush(GetSysColor(COLOR_HIGHLIGHT)));
}

void VisualManager::OnDrawMenuButtonSplitLine(DC& dc, const RECT& rc, bool vertical)
{
    const Pen old = dc.SelectObject(Pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    dc.MoveTo(rc.left, rc.top);
    dc.LineTo(vertical ? rc.left : rc.right, vertical ? rc.bottom : rc.top);
    dc.SelectObject(old);
}

void VisualManager::OnDrawComboDropButton(DC& dc, const RECT& rc, bool pressed, bool hot)
{
    dc.FillSolidRect(rc, GetSysColor(hot || pressed ? COLOR_3DLIGHT : COLOR_BTNFACE));
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    dc.Draw3dRect(rc, pressed ? dark : light, pressed ? light : dark);
    DrawChevron(dc, rc, Direction::Down, GetSysColor(COLOR_BTNTEXT));
}

void VisualManager::OnEraseTabArea(DC& dc, const RECT& rc) { dc.FillSolidRect(rc, GetSysColor(COLOR_BTNFACE)); }

void VisualManager::OnDrawTab(DC& dc, const RECT& rc, bool active)
{
    dc.FillSolidRect(rc, GetSysColor(active ? COLOR_WINDOW : COLOR_BTNFACE));
    dc.FrameRect(rc, Brush(GetSysColor(COLOR_BTNSHADOW)));
}

void VisualManager::OnDrawTasksGroupCaption(DC& dc, const RECT& rc, const TasksGroupCaption& group)
{
    dc.FillSolidRect(rc, GetSysColor(group.special ? COLOR_HIGHLIGHT : COLOR_ACTIVECAPTION));
    const COLORREF text = group.textColour != CLR_NONE ? group.textColour
                          : GetSysColor(group.special ? COLOR_HIGHLIGHTTEXT : COLOR_CAPTIONTEXT);
    Rect box(rc);
    box.left += 6;
    if (group.collapsible) {
        const LONG side = box.Height();
        DrawChevron(dc, Rect(box.right - side, box.top, box.right, box.bottom),
                    group.collapsed ? Direction::Down : Direction::Up, text);
        box.right -= side;
    }
    FontDesc bold = Font().Desc();
    bold.weight = FW_BOLD;
    const Font old = dc.SelectObject(Font(bold));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(text);
    dc.DrawText(group.text, box, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    dc.SelectObject(old);
}

void VisualManager::OnDrawTasksGroupBorder(DC& dc, const RECT& rc)
{
    const Pen old = dc.SelectObject(Pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    const POINT sides[] = {{rc.left, rc.top}, {rc.left, rc.bottom - 1}, {rc.right - 1, rc.bottom - 1}, {rc.right - 1, rc.top - 1}};
    dc.Polyline(sides, 4);
    dc.SelectObject(old);
}

void VisualManager::OnDrawTask(DC& dc, const RECT& rc, const TasksPaneItem& task)
{
    if (task.kind == TasksPaneItem::Kind::Separator) {
        const int y = (rc.top + rc.bottom) / 2;
        const Pen old = dc.SelectObject(Pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
        dc.MoveTo(rc.left, y);
        dc.LineTo(rc.right, y);
        dc.SelectObject(old);
        return;
    }
    const bool command = task.kind == TasksPaneItem::Kind::Command;
    COLORREF colour = task.colour != CLR_NONE ? task.colour : GetSysColor(COLOR_WINDOWTEXT);
    if (command && !task.enabled)
        colour = GetSysColor(COLOR_GRAYTEXT);
    else if (command && task.hot)
        colour = task.hotColour != CLR_NONE ? task.hotColour : GetSysColor(COLOR_HOTLIGHT);
    RECT box = rc;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(colour);
    dc.DrawText(task.text, box,
                DT_NOPREFIX | (task.wrap ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS));
}

void VisualManager::OnFillAutoHideButton(DC& dc, const RECT& rc, bool)
{
    dc.FillSolidRect(rc, GetSysColor(COLOR_BTNFACE));
}

void VisualManager::OnDrawAutoHideButtonBorder(DC& dc, const RECT& rc)
{
    dc.FrameRect(rc, Brush(GetSysColor(COLOR_BTNSHADOW)));
}

COLORREF VisualManager::InactiveTextColor() const { return GetSysColor(COLOR_INACTIVECAPTIONTEXT); }

COLORREF VisualManager::BarTextColor() const { return GetSysColor(COLOR_BTNTEXT); }

COLORREF VisualManager::TabTextColor(bool) const { return GetSysColor(COLOR_BTNTEXT); }

void VisualManager::OnScrollBarTrack(DC& dc, const RECT& rc, const ScrollBarPart&)
{
    dc.FillSolidRect(rc, GetSysColor(COLOR_SCROLLBAR));
}

void VisualManager::OnScrollBarThumb(DC& dc, const RECT& rc, const ScrollBarPart& part)
{
    const int face = part.state == ScrollPartState::Pressed ? COLOR_BTNSHADOW
                     : part.state == ScrollPartState::Hot   ? COLOR_3DLIGHT
                                                            : COLOR_BTNFACE;
    dc.FillSolidRect(rc, GetSysColor(face));
    dc.Draw3dRect(rc, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

void VisualManager::OnScrollBarArrow(DC& dc, const RECT& rc, const ScrollBarPart& part)
{
    OnScrollBarThumb(dc, rc, part);
    const Direction towards = part.horizontal ? (part.first ? Direction::Left : Direction::Right)
                                              : (part.first ? Direction::Up : Direction::Down);
    DrawChevron(dc, rc, towards, GetSysColor(COLOR_BTNTEXT));
}

void VisualManager::DrawChevron(DC& dc, const RECT& rc, Direction direction, COLORREF colour)
{
    const Rect r(rc);
    const int size = std::max<LONG>(2, std::min(r.Width(), r.Height()) / 4);
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    POINT pts[3];
    switch (direction) {
    case Direction::Left:
        pts[0] = {cx + size / 2, cy - size}, pts[1] = {cx + size / 2, cy + size}, pts[2] = {cx - size / 2, cy};
        break;
    case Direction::Right:
        pts[0] = {cx - size / 2, cy - size}, pts[1] = {cx - size / 2, cy + size}, pts[2] = {cx + size / 2, cy};
        break;
    case Direction::Up:
        pts[0] = {cx - size, cy + size / 2}, pts[1] = {cx + size, cy + size / 2}, pts[2] = {cx, cy - size / 2};
        break;
    case Direction::Down:
        pts[0] = {cx - size, cy - size / 2}, pts[1] = {cx + size, cy - size / 2}, pts[2] = {cx, cy + size / 2};
        break;
    }
    const Pen oldPen = dc.SelectObject(Pen(PS_SOLID, 1, colour));
    const Brush oldBrush = dc.SelectObject(Brush(colour));
    dc.Polygon(pts, 3);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

} // namespace ui
