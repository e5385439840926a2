#include "app/controls/GradientRect.h"

#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"

#include <QLinearGradient>
#include <QPainter>

namespace controls {
namespace {

void Fill(ui::DC& dc, const RECT& rc, COLORREF first, COLORREF second, bool horizontal)
{
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return;
    dc.GradientFill(rc, first, second, horizontal ? ui::GRADIENT_FILL_RECT_H : ui::GRADIENT_FILL_RECT_V);
}

} // namespace

void DrawGradientRect(ui::DC& dc, const RECT& rc, COLORREF first, COLORREF second, bool horizontal, bool mirrored)
{
    if (!mirrored) {
        Fill(dc, rc, first, second, horizontal);
        return;
    }
    // Halved at the rectangle's own middle, wherever it starts.
    RECT a = rc;
    RECT b = rc;
    if (horizontal)
        a.right = b.left = rc.left + (rc.right - rc.left) / 2;
    else
        a.bottom = b.top = rc.top + (rc.bottom - rc.top) / 2;
    Fill(dc, a, first, second, horizontal);
    Fill(dc, b, second, first, horizontal);
}

void DrawEdgeGlow(ui::DC& dc, const RECT& rc, COLORREF colour, int width)
{
    QPainter* painter = dc.Painter();
    if (painter == nullptr || width <= 0)
        return;
    const ui::Rect a(rc);
    QColor solid = ui::ToQColor(colour);
    QColor clear = solid;
    clear.setAlpha(0);
    const auto strip = [&](QRect box, QPointF from, QPointF to) {
        QLinearGradient gradient(from, to);
        gradient.setColorAt(0, solid);
        gradient.setColorAt(1, clear);
        painter->fillRect(box, gradient);
    };
    // The far strips start their gradient one pixel beyond themselves.
    strip(QRect(a.left, a.top, width, a.Height()), QPointF(a.left, 0), QPointF(a.left + width, 0));
    strip(QRect(a.right - width, a.top, width, a.Height()), QPointF(a.right, 0), QPointF(a.right - width - 1, 0));
    strip(QRect(a.left, a.top, a.Width(), width), QPointF(0, a.top), QPointF(0, a.top + width));
    strip(QRect(a.left, a.bottom - width, a.Width(), width), QPointF(0, a.bottom), QPointF(0, a.bottom - width - 1));
}

} // namespace controls
