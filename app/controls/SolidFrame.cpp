#include "app/controls/SolidFrame.h"

#include "platform/ui/gfx/DC.h"

namespace controls {

void FillColorRect(ui::DC& dc, const RECT& rc, COLORREF colour)
{
    const COLORREF previous = dc.SetBkColor(colour);
    dc.FillSolidRect(rc, colour);
    dc.SetBkColor(previous);
}

void DrawSolidFrame(ui::DC& dc, const RECT& rc, COLORREF colour)
{
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return;
    FillColorRect(dc, RECT{rc.left, rc.top, rc.right, rc.top + 1}, colour);
    FillColorRect(dc, RECT{rc.left, rc.bottom - 1, rc.right, rc.bottom}, colour);
    FillColorRect(dc, RECT{rc.left, rc.top, rc.left + 1, rc.bottom}, colour);
    FillColorRect(dc, RECT{rc.right - 1, rc.top, rc.right, rc.bottom}, colour);
}

} // namespace controls
