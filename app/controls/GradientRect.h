#pragma once
// Two-colour gradients as the bars, captions and buttons paint them.

#include "platform/types/WinTypes.h"

namespace ui {
class DC;
}

namespace controls {

// `first` on the top row (vertical) or left column, `second` on the last.
void DrawGradientRect(ui::DC& dc, const RECT& rc, COLORREF first, COLORREF second, bool vertical = true);
// The rectangle halved across the gradient: first to second, then back to first.
void DrawMirroredGradientRect(ui::DC& dc, const RECT& rc, COLORREF first, COLORREF second, bool vertical = true);

} // namespace controls
