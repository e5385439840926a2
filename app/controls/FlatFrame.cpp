#include "app/controls/FlatFrame.h"

#include "core/gdi/ColorConversion.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/GdiConstants.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/wnd/Wnd.h"

namespace controls {

COLORREF FlatFrameColour(const ui::DC& dc, COLORREF fixed)
{
    return fixed != ui::CLR_INVALID ? fixed : BlendColors(dc.GetTextColor(), dc.GetBkColor(), 0.75);
}

void DrawFlatFrame(ui::DC& dc, const ui::Wnd& wnd, COLORREF frame)
{
    RECT rc;
    wnd.GetWindowRect(&rc);
    ui::Rect box(0, 0, rc.right - rc.left, rc.bottom - rc.top);
    dc.FrameRect(box, ui::Brush(frame));
    box.DeflateRect(1, 1);
    dc.FrameRect(box, ui::Brush(dc.GetBkColor()));
}

} // namespace controls
