#include "app/controls/GradientRect.h"

#include "platform/ui/gfx/DC.h"

namespace controls {

void DrawGradientRect(ui::DC& dc, const RECT& rc, COLORREF first, COLORREF second, bool vertical)
{
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return;
    dc.GradientFill(rc, first, second, vertical ? ui::GRADIENT_FILL_RECT_V : ui::GRADIENT_FILL_RECT_H);
}

void DrawMirroredGradientRect(ui::DC& dc, const RECT& rc, COLORREF first, COLORREF second, bool vertical)
{
    RECT a = rc;
    RECT b = rc;
    if (vertical)
        a.bottom = b.top = rc.top + (rc.bottom - rc.top) / 2;
    else
        a.right = b.left = rc.left + (rc.right - rc.left) / 2;
    DrawGradientRect(dc, a, first, second, vertical);
    DrawGradientRect(dc, b, second, first, vertical);
}

} // namespace controls
