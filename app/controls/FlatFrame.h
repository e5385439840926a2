#pragma once
// The flat one-pixel frame that the program's edits and lists draw over the
// two-pixel client edge: an outer line in the frame colour (by default a mix
// of 0.75 text and 0.25 background of the colours the parent chose) and an
// inner line in the background colour.

#include "platform/types/WinTypes.h"

namespace ui {
class DC;
class Wnd;
} // namespace ui

namespace controls {

inline constexpr int ClientEdgeWidth = 2;

// dc holds the colours the parent chose; fixed CLR_INVALID derives the colour from them.
COLORREF FlatFrameColour(const ui::DC& dc, COLORREF fixed);
// Over the window rectangle of `wnd`, in window coordinates.
void DrawFlatFrame(ui::DC& dc, const ui::Wnd& wnd, COLORREF frame);

} // namespace controls
