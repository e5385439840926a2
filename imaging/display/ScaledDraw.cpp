#include "imaging/display/ScaledDraw.h"

#include "imaging/dib/PixelFormat.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/PixelView.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// The layouts the drawing context reads in place: 8-bit with a table, 24 bits.
bool PaintsInPlace(const BITMAPINFOHEADER& header)
{
    return header.biCompression == BI_RGB && (header.biBitCount == 8 || header.biBitCount == 24);
}

int PaintUnscaled(ui::DC& dc, const DeviceRects& r, const BITMAPINFO& info, const void* bits)
{
    const BITMAPINFOHEADER& header = info.bmiHeader;
    const std::int32_t height = std::abs(header.biHeight);
    if (r.sx < 0 || r.sy < 0 || r.sx + r.sw > header.biWidth || r.sy + r.sh > height)
        return 0;
    ui::PixelView view;
    view.bits = bits;
    view.width = header.biWidth;
    view.height = height;
    view.stride = static_cast<int>(StandardStride(header.biWidth, header.biBitCount));
    view.bottomUp = r.bottomUp;
    view.bitsPerPixel = header.biBitCount;
    view.palette = info.bmiColors;
    view.paletteSize = static_cast<int>(ColorTableSize(header));
    const RECT dest{r.dx, r.dy, r.dx + r.dw, r.dy + r.dh};
    return dc.StretchPixels(dest, view, RECT{r.sx, r.sy, r.sx + r.sw, r.sy + r.sh}) ? r.dh : 0;
}

} // namespace

int DrawDIBBitsScaled(ui::DC& dc, int dx, int dy, int dw, int dh, const BITMAPINFO* info, const void* bits, int sx,
                      int sy, int sw, int sh, bool bottomUp)
{
    if (info == nullptr || bits == nullptr || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return 0;
    const DeviceRects rects{dx, dy, dw, dh, sx, sy, sw, sh, bottomUp};
    // The scaler indexes a full table; entries the header does not carry stay black.
    std::array<RGBQUAD, 256> table{};
    std::copy_n(info->bmiColors, std::min<std::uint32_t>(ColorTableSize(info->bmiHeader), 256), table.begin());
    const DeviceBitmap bitmap{&info->bmiHeader, bits, table.data()};
    const ClipWarning noWarning{};
    if (dw == sw && dh == sh) {
        if (PaintsInPlace(info->bmiHeader))
            return PaintUnscaled(dc, rects, *info, bits);
        // Other depths are decoded; at equal sizes the replicator copies each pixel once.
        return DrawDIBReplicated(dc, rects, bitmap, noWarning, nullptr, nullptr);
    }
    const bool smaller = dw < sw || dh < sh;
    const bool larger = dw > sw || dh > sh;
    if (smaller && larger)
        return 0;
    if (smaller)
        return DrawDIBReduced(dc, rects, bitmap, noWarning, nullptr, nullptr, nullptr);
    return DrawDIBEnlargedSmooth(dc, rects, bitmap, nullptr, nullptr);
}
