#include "core/curves/ControlPointDrawing.h"

#include "platform/ui/gfx/GdiObjects.h"

namespace {

COLORREF HandleColour(const ControlPoint& point)
{
    if (point.dragged)
        return RGB(0, 0, 255);
    return point.endPoint ? RGB(255, 255, 0) : RGB(255, 255, 255);
}

} // namespace

void DrawControlPoints(const ControlPointList& list, ui::DC& dc)
{
    for (const ControlPoint& point : list) {
        const ui::Pen previous = dc.SelectObject(ui::Pen(ui::PS_SOLID, 1, HandleColour(point)));
        const RECT& r = point.handle;
        dc.MoveTo(r.left, r.top);
        dc.LineTo(r.right, r.top);
        dc.LineTo(r.right, r.bottom);
        dc.LineTo(r.left, r.bottom);
        dc.LineTo(r.left, r.top);
        dc.SelectObject(previous);
    }
}
