#pragma once
// Drawing bitmap handles into a drawing context, at their own size or
// scaled. Rectangles exclude their right and bottom edges.

#include "imaging/dib/DIBPtr.h"
#include "platform/types/WinTypes.h"

namespace ui {
class DC;
}

// The whole bitmap into the rectangle through the display scaler: 1:1,
// reduced or smoothly enlarged; a rectangle smaller one way and larger the
// other draws nothing. Rows drawn, 0 when nothing was drawn.
int DrawDIBScaled(const CDIBPtr& bitmap, ui::DC& dc, const RECT& destination);

// As DrawDIBScaled for a source rectangle (width or height 0: the whole
// bitmap's); bottomUp when the source rectangle counts from the top while
// the rows are stored bottom-up.
int DrawDIBPart(ui::DC& dc, int dx, int dy, int dw, int dh, const CDIBPtr& bitmap, int sx, int sy, int sw, int sh,
                bool bottomUp);

// Plain blit or stretch (stretchMode 0 keeps the context's mode). Pictures
// with alpha are flattened first: over red at their own size, so that
// transparent parts show, and over black when stretched; 16-bit-per-channel
// and 16-bit grey pictures go through 24 bpp. True when something was drawn,
// and also when the 24 bpp copy could not be made for a non-empty width.
bool StretchDrawDIB(const CDIBPtr& bitmap, ui::DC& dc, const RECT& destination, int stretchMode = 0);
