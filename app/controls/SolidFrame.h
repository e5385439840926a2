#pragma once
// One-pixel frames and solid fills in a colour, drawn as the background
// colour of the DC so no brush is made; the DC's background colour is kept.

#include "platform/types/WinTypes.h"

namespace ui {
class DC;
}

namespace controls {

// Top and bottom rows, then left and right columns, all inside rc.
void DrawSolidFrame(ui::DC& dc, const RECT& rc, COLORREF colour);
void FillColorRect(ui::DC& dc, const RECT& rc, COLORREF colour);

} // namespace controls
