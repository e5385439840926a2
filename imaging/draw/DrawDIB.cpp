#include "imaging/draw/DrawDIB.h"

#include "imaging/alpha/AlphaChannels.h"
#include "imaging/convert/DIBConvert.h"
#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/display/ScaledDraw.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/PixelView.h"

#include <vector>

namespace {

// The display scaler reads rows at the standard stride from one block.
std::vector<BYTE> StandardRows(const CDIB& dib)
{
    return dib.CopyBitsPacked();
}

ui::PixelView ViewOf(const CDIB& dib)
{
    ui::PixelView view;
    view.bits = dib.GetBits();
    view.width = dib.GetWidth();
    view.height = dib.GetHeight();
    view.stride = dib.GetStride();
    view.bottomUp = true;
    view.bitsPerPixel = dib.GetBitCount();
    view.palette = dib.GetColorCount() ? dib.GetColorTable() : nullptr;
    view.paletteSize = static_cast<int>(dib.GetColorCount());
    return view;
}

// The picture in a form the drawing layer takes as it is.
CDIBPtr Drawable(const CDIBPtr& bitmap, COLORREF alphaBackground)
{
    switch (bitmap->GetPixelFormat()) {
    case PF_BGRA32:
        return FlattenAlphaOverColor(bitmap, alphaBackground);
    case PF_RGBA64:
        return ConvertDIB64To24(bitmap);
    case PF_GREY16:
        return ConvertDIBGrey16To24(bitmap);
    default:
        return DIBMakeContiguous(bitmap);
    }
}

} // namespace

int DrawDIBPart(ui::DC& dc, int dx, int dy, int dw, int dh, const CDIBPtr& bitmap, int sx, int sy, int sw, int sh,
                bool bottomUp)
{
    if (!bitmap.IsValid() || !bitmap->GetBitmapInfo())
        return 0;
    const std::vector<BYTE> rows = StandardRows(*bitmap);
    if (rows.empty())
        return 0;
    if (sw == 0)
        sw = bitmap->GetWidth();
    if (sh == 0)
        sh = bitmap->GetHeight();
    return DrawDIBBitsScaled(dc, dx, dy, dw, dh, bitmap->GetBitmapInfo(), rows.data(), sx, sy, sw, sh, bottomUp);
}

int DrawDIBScaled(const CDIBPtr& bitmap, ui::DC& dc, const RECT& destination)
{
    return DrawDIBPart(dc, destination.left, destination.top, destination.right - destination.left,
                       destination.bottom - destination.top, bitmap, 0, 0, 0, 0, true);
}

bool StretchDrawDIB(const CDIBPtr& bitmap, ui::DC& dc, const RECT& destination, int stretchMode)
{
    if (!bitmap.IsValid() || !bitmap->GetBitmapInfo())
        return false;
    const int w = destination.right - destination.left;
    const int h = destination.bottom - destination.top;
    const bool oneToOne = w == bitmap->GetWidth() && h == bitmap->GetHeight();
    if (!oneToOne && stretchMode != 0)
        dc.SetStretchBltMode(stretchMode);
    const CDIBPtr drawable = Drawable(bitmap, oneToOne ? RGB(255, 0, 0) : RGB(0, 0, 0));
    if (!drawable.IsValid())
        return w != 0;
    const RECT source{0, 0, drawable->GetWidth(), drawable->GetHeight()};
    return dc.StretchPixels(destination, ViewOf(*drawable), source) != FALSE;
}
