#include "core/windows/WindowCentring.h"

#include "platform/ui/wnd/Styles.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

QRect DesktopRect()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->virtualGeometry() : QRect();
}

ui::Wnd* ReferenceWindow(ui::Wnd& window, ui::Wnd* parent)
{
    if (parent != nullptr)
        return parent;
    return window.GetParent() != nullptr ? window.GetParent() : window.GetOwner();
}

// The centred start on one axis, kept on the virtual screen.
LONG Centre(LONG refLow, LONG refHigh, LONG size, LONG screenSize)
{
    LONG start = (refLow + refHigh) / 2 - size / 2;
    start = std::min(start, screenSize - size);
    return std::max<LONG>(start, 0);
}

} // namespace

void CenterWindowOnParent(ui::Wnd& window, ui::Wnd* parent)
{
    const QRect desktop = DesktopRect();
    RECT reference{desktop.left(), desktop.top(), desktop.left() + desktop.width(), desktop.top() + desktop.height()};
    ui::Wnd* ref = ReferenceWindow(window, parent);
    if (ref != nullptr && ref->Widget() != nullptr && !ref->IsIconic())
        ref->GetWindowRect(&reference);
    RECT own;
    window.GetWindowRect(&own);
    // The sizes count both edges, as the placement code always has.
    const LONG width = own.right - own.left + 1;
    const LONG height = own.bottom - own.top + 1;
    const LONG x = Centre(reference.left, reference.right, width, desktop.width());
    const LONG y = Centre(reference.top, reference.bottom, height, desktop.height());
    window.SetWindowPos(nullptr, x, y, 0, 0, ui::SWP_NOSIZE | ui::SWP_NOZORDER | ui::SWP_NOACTIVATE);
}
