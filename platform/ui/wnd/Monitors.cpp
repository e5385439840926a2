#include "platform/ui/wnd/Monitors.h"

#include "platform/ui/wnd/Wnd.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <climits>

namespace ui {
namespace {

RECT ToRect(const QRect& r) { return RECT{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

// QGuiApplication lists the primary screen first.
QList<QScreen*> Screens() { return QGuiApplication::screens(); }

long long Overlap(const RECT& a, const RECT& b)
{
    const long long w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const long long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// Distance from the rectangle to the monitor along each axis, squared.
long long Gap(const RECT& rc, const RECT& m)
{
    const long long dx = std::max({0LL, 0LL + m.left - rc.right, 0LL + rc.left - m.right});
    const long long dy = std::max({0LL, 0LL + m.top - rc.bottom, 0LL + rc.top - m.bottom});
    return dx * dx + dy * dy;
}

HMONITOR Fallback(const RECT& rc, DWORD flags)
{
    const auto screens = Screens();
    if (screens.isEmpty() || flags == MONITOR_DEFAULTTONULL)
        return 0;
    if (flags == MONITOR_DEFAULTTOPRIMARY)
        return 1;
    HMONITOR best = 1;
    long long bestGap = LLONG_MAX;
    for (int i = 0; i < screens.size(); ++i)
        if (const long long gap = Gap(rc, ToRect(screens[i]->geometry())); gap < bestGap) {
            bestGap = gap;
            best = i + 1;
        }
    return best;
}

} // namespace

std::vector<HMONITOR> EnumMonitors()
{
    std::vector<HMONITOR> all(static_cast<std::size_t>(Screens().size()));
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<HMONITOR>(i + 1);
    return all;
}

HMONITOR MonitorFromRect(const RECT& rc, DWORD flags)
{
    const auto screens = Screens();
    HMONITOR best = 0;
    long long bestArea = 0;
    for (int i = 0; i < screens.size(); ++i)
        if (const long long area = Overlap(rc, ToRect(screens[i]->geometry())); area > bestArea) {
            bestArea = area;
            best = i + 1;
        }
    return best != 0 ? best : Fallback(rc, flags);
}

HMONITOR MonitorFromPoint(POINT pt, DWORD flags) { return MonitorFromRect(RECT{pt.x, pt.y, pt.x + 1, pt.y + 1}, flags); }

HMONITOR MonitorFromWindow(const Wnd& wnd, DWORD flags)
{
    RECT rc;
    wnd.GetWindowRect(&rc);
    return MonitorFromRect(rc, flags);
}

BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info)
{
    const auto screens = Screens();
    if (info == nullptr || monitor < 1 || monitor > screens.size())
        return FALSE;
    const QScreen* screen = screens[monitor - 1];
    info->rcMonitor = ToRect(screen->geometry());
    info->rcWork = ToRect(screen->availableGeometry());
    info->dwFlags = monitor == 1 ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}

RECT VirtualScreenRect()
{
    QRect all;
    for (const QScreen* s : Screens())
        all = all.united(s->geometry());
    return ToRect(all);
}

} // namespace ui
