#include "platform/ui/bars/StatusBar.h"

#include "platform/text/Utf.h"
#include "platform/ui/cmd/FrameWnd.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/SystemColors.h"
#include "platform/ui/visual/VisualManager.h"

#include <QMainWindow>
#include <QPainter>

#include <algorithm>

namespace ui {

// One pane on screen; it paints through its bar's OnDrawPane.
class StatusPaneWidget : public QWidget {
public:
    StatusPaneWidget(StatusBar& bar, int index, QWidget* parent) : QWidget(parent), m_bar(bar), m_index(index) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        DC dc(painter);
        m_bar.OnDrawPane(dc, m_index, Rect(rect()));
    }

private:
    StatusBar& m_bar;
    int m_index;
};

StatusBar::StatusBar(FrameWnd& frame)
{
    auto* main = qobject_cast<QMainWindow*>(frame.Widget());
    m_bar = new QStatusBar(main);
    if (main != nullptr)
        main->setStatusBar(m_bar);
}

StatusBar::~StatusBar()
{
    // The pane widgets call back into this object while they paint.
    for (Pane& p : m_panes)
        delete p.widget;
}

BOOL StatusBar::SetIndicators(const UINT* ids, int count)
{
    if (ids == nullptr || count < 0)
        return FALSE;
    for (Pane& p : m_panes)
        delete p.widget;
    m_panes.clear();
    for (int i = 0; i < count; ++i) {
        Pane p;
        p.id = ids[i];
        p.style = i == 0 ? SBPS_STRETCH : SBPS_NORMAL;
        m_panes.push_back(std::move(p));
    }
    Rebuild();
    return TRUE;
}

void StatusBar::Rebuild()
{
    for (int i = 0; i < GetCount(); ++i) {
        Pane& p = m_panes[static_cast<size_t>(i)];
        delete p.widget;
        p.widget = new StatusPaneWidget(*this, i, m_bar);
        m_bar->addPermanentWidget(p.widget, (p.style & SBPS_STRETCH) ? 1 : 0);
        Apply(p);
    }
}

void StatusBar::Apply(Pane& pane)
{
    if (pane.style & SBPS_STRETCH)
        pane.widget->setMinimumWidth(pane.width);
    else
        pane.widget->setFixedWidth(pane.width);
    pane.widget->setMinimumHeight(QFontMetrics(m_bar->font()).height() + 4);
    pane.widget->update();
}

int StatusBar::CommandToIndex(UINT id) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_panes[static_cast<size_t>(i)].id == id)
            return i;
    return -1;
}

UINT StatusBar::GetItemID(int index) const { return Valid(index) ? m_panes[static_cast<size_t>(index)].id : 0; }

BOOL StatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (!Valid(index) || width < 0)
        return FALSE;
    Pane& p = m_panes[static_cast<size_t>(index)];
    const bool stretchChanged = ((p.style ^ style) & SBPS_STRETCH) != 0;
    p.id = id;
    p.style = style;
    p.width = width;
    if (stretchChanged)
        Rebuild(); // the stretch factor is fixed when a widget joins the bar
    else
        Apply(p);
    return TRUE;
}

BOOL StatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    if (!Valid(index))
        return FALSE;
    const Pane& p = m_panes[static_cast<size_t>(index)];
    id = p.id;
    style = p.style;
    width = p.width;
    return TRUE;
}

BOOL StatusBar::SetPaneText(int index, std::u16string_view text)
{
    if (!Valid(index))
        return FALSE;
    Pane& p = m_panes[static_cast<size_t>(index)];
    p.text = std::u16string(text);
    p.widget->update();
    return TRUE;
}

std::u16string StatusBar::GetPaneText(int index) const
{
    return Valid(index) ? m_panes[static_cast<size_t>(index)].text : std::u16string();
}

BOOL StatusBar::SetPaneIcon(int index, const QImage& icon)
{
    if (!Valid(index))
        return FALSE;
    m_panes[static_cast<size_t>(index)].icon = icon;
    m_panes[static_cast<size_t>(index)].widget->update();
    return TRUE;
}

void StatusBar::GetItemRect(int index, RECT* rc) const
{
    if (rc == nullptr)
        return;
    *rc = RECT{};
    if (!Valid(index))
        return;
    const QWidget* w = m_panes[static_cast<size_t>(index)].widget;
    *rc = Rect(QRect(w->mapTo(m_bar, QPoint(0, 0)), w->size()));
}

int StatusBar::HitTest(POINT pt) const
{
    for (int i = 0; i < GetCount(); ++i) {
        Rect rc;
        GetItemRect(i, &rc);
        if (rc.PtInRect(pt))
            return i;
    }
    return -1;
}

void StatusBar::OnDrawPane(DC& dc, int index, const RECT& rc)
{
    if (!Valid(index))
        return;
    const Pane& p = m_panes[static_cast<size_t>(index)];
    Rect inner(rc);
    if (!(p.style & SBPS_NOBORDERS)) {
        const bool out = (p.style & SBPS_POPOUT) != 0;
        dc.Draw3dRect(inner, GetSysColor(out ? COLOR_3DHILIGHT : COLOR_3DSHADOW),
                      GetSysColor(out ? COLOR_3DSHADOW : COLOR_3DHILIGHT));
        inner.DeflateRect(2, 1);
    }
    if (p.style & SBPS_DISABLED)
        return;
    if (!p.icon.isNull()) {
        const int top = inner.top + (inner.Height() - p.icon.height()) / 2;
        BLENDFUNCTION blend;
        blend.AlphaFormat = AC_SRC_ALPHA;
        const QImage icon = p.icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        dc.AlphaBlend(Rect(inner.left, top, inner.left + icon.width(), top + icon.height()), icon,
                      Rect(0, 0, icon.width(), icon.height()), blend);
        inner.left += p.icon.width() + 2;
    }
    if (p.progressTotal > 0) {
        const COLORREF bar = p.progressColour == CLR_NONE ? GetSysColor(COLOR_HIGHLIGHT) : p.progressColour;
        VisualManager::Instance().OnDrawStatusBarProgress(dc, inner, p.progress, p.progressTotal, bar);
        return;
    }
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    dc.DrawText(p.text, inner, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

BOOL StatusBar::EnablePaneProgressBar(int index, long total, COLORREF barColour)
{
    if (!Valid(index))
        return FALSE;
    Pane& p = m_panes[static_cast<size_t>(index)];
    p.progressTotal = std::max(total, 0L);
    p.progress = 0;
    p.progressColour = barColour;
    if (p.widget)
        p.widget->update();
    return TRUE;
}

BOOL StatusBar::SetPaneProgress(int index, long position)
{
    if (!Valid(index) || m_panes[static_cast<size_t>(index)].progressTotal <= 0)
        return FALSE;
    Pane& p = m_panes[static_cast<size_t>(index)];
    p.progress = std::clamp(position, 0L, p.progressTotal);
    if (p.widget)
        p.widget->update();
    return TRUE;
}

long StatusBar::GetPaneProgress(int index) const
{
    return Valid(index) ? m_panes[static_cast<size_t>(index)].progress : 0;
}

} // namespace ui
