#include "platform/ui/fx/WindowAlpha.h"

#include "platform/ui/gfx/GdiObjects.h"

#include <QGuiApplication>
#include <QWidget>

#include <cmath>

#ifdef KORVANE_HAS_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace ui {
namespace {

std::optional<bool>& Forced()
{
    static std::optional<bool> forced;
    return forced;
}

#ifdef KORVANE_HAS_XCB
// An X server shows window opacity only while a compositing manager owns the
// manager selection of the screen.
bool X11Composited()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return false;
    xcb_connection_t* c = x11->connection();
    static constexpr char name[] = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
    if (atom == nullptr)
        return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
    const bool composited = owner != nullptr && owner->owner != XCB_NONE;
    free(owner);
    free(atom);
    return composited;
}
#endif

bool PlatformSupports()
{
    if (qGuiApp == nullptr)
        return false;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform.startsWith(QLatin1String("wayland")))
        return true;
#ifdef KORVANE_HAS_XCB
    if (platform == QLatin1String("xcb"))
        return X11Composited();
#endif
    return false;
}

} // namespace

bool WindowAlpha::Supported()
{
    if (Forced())
        return *Forced();
    return PlatformSupports();
}

void WindowAlpha::OverrideSupported(std::optional<bool> supported) { Forced() = supported; }

BOOL WindowAlpha::Set(QWidget* widget, BYTE alpha)
{
    if (widget == nullptr || !Supported())
        return FALSE;
    widget->window()->setWindowOpacity(alpha / 255.0);
    return TRUE;
}

BYTE WindowAlpha::Get(const QWidget* widget)
{
    if (widget == nullptr)
        return 255;
    return static_cast<BYTE>(std::lround(widget->window()->windowOpacity() * 255.0));
}

BOOL WindowAlpha::SetRegion(QWidget* widget, const Region* region)
{
    if (widget == nullptr)
        return FALSE;
    QWidget* window = widget->window();
    if (region == nullptr)
        window->clearMask();
    else
        window->setMask(region->ToQRegion());
    return TRUE;
}

} // namespace ui
