#pragma once
// Draws packed bitmap bits into a rectangle of a drawing context: directly
// when the sizes match, else through the display scaler's reducer or smooth
// enlarger. Mixed scaling (smaller one way, larger the other) is refused.

#include "imaging/display/DeviceDraw.h"

// bottomUp as in DeviceRects. Returns the rows drawn, 0 when nothing was drawn.
int DrawDIBBitsScaled(ui::DC& dc, int dx, int dy, int dw, int dh, const BITMAPINFO* info, const void* bits, int sx,
                      int sy, int sw, int sh, bool bottomUp);
