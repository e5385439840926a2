#include "app/controls/QelProgress.h"

#include "platform/ui/cmd/MessageMap.h"
#include "platform/ui/ctl/CtlColor.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/MemDC.h"
#include "platform/ui/msgids.h"
#include "platform/ui/wnd/Styles.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace controls {
namespace {

constexpr UINT SmoothingPeriod = 100;
constexpr UINT MarqueePeriod = 90;
constexpr int MarqueeMaximum = 30;

QPainterPath Pill(const RECT& rc)
{
    const ui::Rect r(rc);
    const qreal radius = r.Height() / 2.0;
    QPainterPath path;
    path.addRoundedRect(QRectF(r.left, r.top, r.Width(), r.Height()), radius, radius);
    return path;
}

} // namespace

UI_BEGIN_MESSAGE_MAP(QelProgress, ui::Wnd)
    UI_ON_WM_PAINT()
    UI_ON_TIMER(OnTimer)
    UI_ON_MESSAGE(ui::WM_DESTROY, OnDestroyMessage)
UI_END_MESSAGE_MAP()

QelProgress::QelProgress() = default;

BOOL QelProgress::Create(const RECT& rc, ui::Wnd* parent, UINT id)
{
    if (!Wnd::Create(u"", ui::WS_CHILD, rc, parent, id))
        return FALSE;
    SetTimer(SmoothingTimer, SmoothingPeriod);
    return TRUE;
}

void QelProgress::SetBarColor(COLORREF colour)
{
    m_barColour = colour;
    Invalidate(FALSE);
}

void QelProgress::SetTrackColor(COLORREF colour)
{
    m_trackColour = colour;
    Invalidate(FALSE);
}

void QelProgress::SetRange(int minimum, int maximum)
{
    if (m_marquee || maximum < minimum)
        return;
    m_minimum = minimum;
    m_maximum = maximum;
    m_target = std::min(m_target, maximum);
    m_position = std::min(m_position, m_target);
    Invalidate(FALSE);
}

void QelProgress::SetPos(int position, bool immediate)
{
    if (m_marquee)
        return;
    position = std::clamp(position, m_minimum, m_maximum);
    if (position <= m_position || immediate) {
        m_position = m_target = position;
        Invalidate(FALSE);
    } else {
        m_target = position;
    }
}

void QelProgress::StartMarquee()
{
    m_position = 0;
    if (m_marquee)
        return;
    m_marquee = true;
    m_maximum = MarqueeMaximum;
    SetTimer(MarqueeTimer, MarqueePeriod);
    Invalidate(FALSE);
}

void QelProgress::StopMarquee()
{
    if (!m_marquee)
        return;
    m_position = 0;
    m_marquee = false;
    if (Widget() != nullptr) {
        KillTimer(MarqueeTimer);
        Invalidate(FALSE);
    }
}

LRESULT QelProgress::OnDestroyMessage(WPARAM, LPARAM)
{
    OnDestroy();
    Default();
    return 0;
}

void QelProgress::OnDestroy()
{
    if (m_marquee)
        KillTimer(MarqueeTimer);
    KillTimer(SmoothingTimer);
}

void QelProgress::OnTimer(UINT_PTR id)
{
    if (id == SmoothingTimer && !m_marquee && m_position < m_target) {
        m_position = std::min(m_target, m_position + (m_maximum - m_minimum + 1) / 5);
        Invalidate(FALSE);
    } else if (id == MarqueeTimer && m_marquee) {
        m_position = m_position + 1 > m_maximum ? m_minimum : m_position + 1;
        Invalidate(FALSE);
    }
}

int QelProgress::FillLength(int width) const
{
    // Measured from the minimum, so a range that does not start at 0 fills from empty.
    const long long span = static_cast<long long>(m_maximum) - m_minimum;
    const long long done = static_cast<long long>(m_position) - m_minimum;
    if (span <= 0)
        return done > 0 ? width : 0;
    return static_cast<int>(std::clamp<long long>(done * width / span, 0, width));
}

void QelProgress::FillPill(ui::DC& dc, const RECT& bar, int length, COLORREF colour)
{
    QPainter* painter = dc.Painter();
    if (painter == nullptr || length <= 0)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setClipRect(QRect(bar.left, bar.top, length, bar.bottom - bar.top));
    painter->fillPath(Pill(bar), ui::ToQColor(colour));
    painter->restore();
}

void QelProgress::OnPaint(ui::DC& dc)
{
    RECT client;
    GetClientRect(&client);
    ui::MemDC buffer(dc, client);
    ui::DC& mem = buffer.Dc();
    const ui::Brush back = ui::NegotiateCtlColor(mem, *this, ui::CTLCOLOR_STATIC);
    mem.FillRect(client, back);
    const int width = client.right - client.left;
    FillPill(mem, client, width, m_trackColour);
    if (!m_marquee) {
        FillPill(mem, client, FillLength(width), m_barColour);
        return;
    }
    const int band = width / 3;
    const int head = m_maximum > 0 ? (width + band) * m_position / m_maximum : 0;
    FillPill(mem, client, std::min(width, head), m_barColour);
    FillPill(mem, client, std::max(0, head - band), m_trackColour);
}

} // namespace controls
