#include "app/controls/GradientRect.h"

#include "platform/ui/gfx/DC.h"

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

} // namespace controls
