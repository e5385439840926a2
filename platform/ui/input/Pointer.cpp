#include "platform/ui/input/Pointer.h"

#include "platform/ui/gfx/GdiConstants.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/wnd/Wnd.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace ui {

BOOL GetCursorPos(POINT* pt)
{
    if (pt == nullptr)
        return FALSE;
    const QPoint p = QCursor::pos();
    *pt = {p.x(), p.y()};
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    QCursor::setPos(x, y);
    return QCursor::pos() == QPoint(x, y) ? TRUE : FALSE;
}

Wnd* WindowFromPoint(POINT screen)
{
    const QWidget* under = QApplication::widgetAt(screen.x, screen.y);
    return under ? Wnd::FromWidget(under) : nullptr;
}

COLORREF GetOwnPixel(POINT screen)
{
    QWidget* under = QApplication::widgetAt(screen.x, screen.y);
    if (under == nullptr)
        return CLR_INVALID;
    // The whole window is grabbed so children and overlays show as on screen.
    QWidget* window = under->window();
    const QPoint local = window->mapFromGlobal(QPoint(screen.x, screen.y));
    const QImage shot = window->grab(QRect(local, QSize(1, 1))).toImage();
    return shot.isNull() ? CLR_INVALID : FromQRgb(shot.pixel(0, 0));
}

} // namespace ui
