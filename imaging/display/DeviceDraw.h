#pragma once
// Device forms of the display scaler: a source rectangle of packed bitmap
// bits drawn into a destination rectangle of a drawing context, reduced,
// replicated or smoothly enlarged. Each builds a 24-bit buffer of exactly the
// destination size, runs it through the display gamma and the monitor's
// colour transform when given, and paints it.

#include "imaging/display/ClipWarning.h"
#include "imaging/display/ColorManager.h"
#include "imaging/dib/GammaTable.h"
#include "platform/types/WinTypes.h"

#include <vector>

namespace ui {
class DC;
}

// The bitmap to draw from: header, rows at the standard stride and, for 8
// bits or fewer, its 256-entry colour table.
struct DeviceBitmap {
    const BITMAPINFOHEADER* header = nullptr;
    const void* bits = nullptr;
    const RGBQUAD* table = nullptr;
};

// Destination and source rectangles as position and size. bottomUp is set
// when the rows are stored bottom-up while the source rectangle counts from
// the top of the picture.
struct DeviceRects {
    int dx = 0, dy = 0, dw = 0, dh = 0;
    int sx = 0, sy = 0, sw = 0, sh = 0;
    bool bottomUp = false;
};

// Each returns the number of rows painted (the destination height), or 0
// without drawing when a size is not positive, header or bits are missing, a
// palette depth has no table, the depth cannot be read, or the source
// rectangle does not lie inside the bitmap. The colour manager reference is
// dropped before returning on every path. With keep given, the reducer hands
// its finished buffer (bottom-up rows at the 24-bit standard stride) over.
int DrawDIBReduced(ui::DC& dc, const DeviceRects& rects, const DeviceBitmap& bitmap, const ClipWarning& warning,
                   const GammaTable* gamma, std::vector<BYTE>* keep, CColorManagerPtr colour);
int DrawDIBReplicated(ui::DC& dc, const DeviceRects& rects, const DeviceBitmap& bitmap, const ClipWarning& warning,
                      const GammaTable* gamma, CColorManagerPtr colour);
int DrawDIBEnlargedSmooth(ui::DC& dc, const DeviceRects& rects, const DeviceBitmap& bitmap, const GammaTable* gamma,
                          CColorManagerPtr colour);
