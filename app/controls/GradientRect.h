#pragma once
// Two-colour gradients as the bars, captions and buttons paint them.

#include "platform/types/WinTypes.h"

namespace ui {
class DC;
}

namespace controls {

// From left to right when horizontal, else from top to bottom. Mirrored: the
// rectangle in two halves, first to second and back to first.
void DrawGradientRect(ui::DC& dc, const RECT& rc, COLORREF first, COLORREF second, bool horizontal = false,
                      bool mirrored = false);

// A soft glow inside rc: strips `width` wide along each edge, from the opaque
// colour at the edge to transparent inside.
void DrawEdgeGlow(ui::DC& dc, const RECT& rc, COLORREF colour, int width);

} // namespace controls
