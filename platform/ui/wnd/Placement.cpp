#include "platform/ui/wnd/Placement.h"

#include "platform/ui/wnd/Monitors.h"
#include "platform/ui/wnd/Styles.h"
#include "platform/ui/wnd/Wnd.h"

#include <QWidget>

#include <string>

namespace ui {
namespace {

void PutField(BYTE*& out, std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        *out++ = static_cast<BYTE>(u >> (8 * i));
}

std::int32_t GetField(const BYTE*& in)
{
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(*in++) << (8 * i);
    return static_cast<std::int32_t>(u);
}

// How far the work area of the monitor holding rc starts inside the monitor;
// workspace coordinates are screen coordinates less this offset.
POINT WorkOffset(const RECT& rc)
{
    MONITORINFO mi;
    if (!GetMonitorInfo(MonitorFromRect(rc, MONITOR_DEFAULTTONEAREST), &mi))
        return POINT{0, 0};
    return POINT{mi.rcWork.left - mi.rcMonitor.left, mi.rcWork.top - mi.rcMonitor.top};
}

RECT Offset(RECT rc, int dx, int dy) { return RECT{rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy}; }

// A rectangle that no monitor shows is moved (not resized) onto the nearest work area.
RECT OntoAMonitor(RECT rc)
{
    if (MonitorFromRect(rc, MONITOR_DEFAULTTONULL) != 0)
        return rc;
    MONITORINFO mi;
    if (!GetMonitorInfo(MonitorFromRect(rc, MONITOR_DEFAULTTONEAREST), &mi))
        return rc;
    return Offset(rc, mi.rcWork.left - rc.left, mi.rcWork.top - rc.top);
}

UINT CurrentShowCommand(const QWidget& w)
{
    if (w.isMinimized())
        return SW_SHOWMINIMIZED;
    if (w.isMaximized())
        return SW_SHOWMAXIMIZED;
    return w.isVisible() ? SW_SHOWNORMAL : SW_HIDE;
}

void ApplyShowCommand(QWidget& w, UINT cmd)
{
    switch (cmd) {
    case SW_HIDE: w.hide(); break;
    case SW_SHOWMAXIMIZED: w.showMaximized(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: w.showMinimized(); break;
    default: w.showNormal(); break;
    }
}

} // namespace

std::array<BYTE, kPlacementBytes> SerializePlacement(const WINDOWPLACEMENT& wp)
{
    std::array<BYTE, kPlacementBytes> bytes{};
    BYTE* out = bytes.data();
    for (const std::int32_t v : {static_cast<std::int32_t>(wp.length), static_cast<std::int32_t>(wp.flags),
                                 static_cast<std::int32_t>(wp.showCmd), wp.ptMinPosition.x, wp.ptMinPosition.y,
                                 wp.ptMaxPosition.x, wp.ptMaxPosition.y, wp.rcNormalPosition.left,
                                 wp.rcNormalPosition.top, wp.rcNormalPosition.right, wp.rcNormalPosition.bottom})
        PutField(out, v);
    return bytes;
}

std::optional<WINDOWPLACEMENT> ParsePlacement(const BYTE* data, std::size_t size)
{
    if (data == nullptr || size != kPlacementBytes)
        return std::nullopt;
    const BYTE* in = data;
    WINDOWPLACEMENT wp;
    wp.length = static_cast<UINT>(GetField(in));
    if (wp.length != kPlacementBytes)
        return std::nullopt;
    wp.flags = static_cast<UINT>(GetField(in));
    wp.showCmd = static_cast<UINT>(GetField(in));
    for (LONG* field : {&wp.ptMinPosition.x, &wp.ptMinPosition.y, &wp.ptMaxPosition.x, &wp.ptMaxPosition.y,
                        &wp.rcNormalPosition.left, &wp.rcNormalPosition.top, &wp.rcNormalPosition.right,
                        &wp.rcNormalPosition.bottom})
        *field = GetField(in);
    return wp;
}

BOOL GetWindowPlacement(const Wnd& wnd, WINDOWPLACEMENT* wp)
{
    const QWidget* w = wnd.Widget();
    if (w == nullptr || wp == nullptr)
        return FALSE;
    *wp = WINDOWPLACEMENT{};
    wp->showCmd = CurrentShowCommand(*w);
    if (w->isMinimized() && (w->windowState() & Qt::WindowMaximized))
        wp->flags |= WPF_RESTORETOMAXIMIZED;
    const QRect normal = w->isWindow() ? w->normalGeometry() : w->geometry();
    const RECT screen{normal.x(), normal.y(), normal.x() + normal.width(), normal.y() + normal.height()};
    const POINT work = WorkOffset(screen);
    wp->rcNormalPosition = Offset(screen, -work.x, -work.y);
    return TRUE;
}

BOOL SetWindowPlacement(Wnd& wnd, const WINDOWPLACEMENT& wp)
{
    QWidget* w = wnd.Widget();
    if (w == nullptr || wp.length != kPlacementBytes)
        return FALSE;
    const RECT& n = wp.rcNormalPosition;
    if (n.right < n.left || n.bottom < n.top)
        return FALSE;
    const POINT work = WorkOffset(n);
    const RECT screen = OntoAMonitor(Offset(n, work.x, work.y));
    // Back to the normal state first, so the rectangle is the one restored to
    // and a maximised window maximises on the monitor that holds it.
    if (w->isWindow())
        w->setWindowState(w->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    w->setGeometry(screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top);
    ApplyShowCommand(*w, wp.showCmd);
    return TRUE;
}

bool StorePlacement(HKEY root, std::u16string_view subKey, std::u16string_view name, const WINDOWPLACEMENT& wp)
{
    const std::u16string key(subKey), value(name);
    HKEY opened = nullptr;
    if (RegCreateKeyExW(root, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &opened, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const auto bytes = SerializePlacement(wp);
    const bool written = RegSetValueExW(opened, value.c_str(), 0, REG_BINARY, bytes.data(), kPlacementBytes) == ERROR_SUCCESS;
    RegCloseKey(opened);
    return written;
}

std::optional<WINDOWPLACEMENT> LoadPlacement(HKEY root, std::u16string_view subKey, std::u16string_view name)
{
    const std::u16string key(subKey), value(name);
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return std::nullopt;
    std::array<BYTE, kPlacementBytes + 1> bytes{}; // one more, so a longer value shows as too long
    DWORD type = 0;
    DWORD size = static_cast<DWORD>(bytes.size());
    const LSTATUS status = RegQueryValueExW(opened, value.c_str(), nullptr, &type, bytes.data(), &size);
    RegCloseKey(opened);
    if (status != ERROR_SUCCESS || type != REG_BINARY)
        return std::nullopt;
    return ParsePlacement(bytes.data(), size);
}

} // namespace ui
