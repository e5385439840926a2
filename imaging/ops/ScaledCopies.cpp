#include "imaging/ops/ScaledCopies.h"

#include "imaging/composite/PasteDIB.h"
#include "imaging/convert/DIBFormat.h"
#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/display/ScaleDIB.h"
#include "imaging/fill/PictureFill.h"
#include "imaging/resample/Resample.h"

namespace {

bool IsGreyColour(COLORREF colour)
{
    return GetRValue(colour) == GetGValue(colour) && GetGValue(colour) == GetBValue(colour);
}

// 0 when the canvas cannot take the resampled picture.
int CanvasBits(int resampledBits, bool greyFill)
{
    switch (resampledBits) {
    case 8: return greyFill ? 8 : 24;
    case 24: return 24;
    case 64: return 64;
    default: return 0;
    }
}

} // namespace

CDIBPtr ScaleDIBCopy(const CDIBPtr& source, SIZE size, bool noGrey)
{
    CDIBPtr result;
    if (!ScaleDIB(source, result, size, noGrey))
        return {};
    return result;
}

CDIBPtr ResizeIntoCanvas(const CDIBPtr& source, SIZE canvasSize, const RECT& rect, COLORREF fill, int filterType,
                         ConvertCallback progress, void* context)
{
    const auto factory = CDIBFactory::GetInstance();
    if (!source.IsValid() || !factory || rect.right < rect.left || rect.bottom < rect.top || canvasSize.cx <= 0 ||
        canvasSize.cy <= 0)
        return {};
    CResampleParams params;
    params.width = rect.right - rect.left + 1;
    params.height = rect.bottom - rect.top + 1;
    params.filterType = filterType;
    params.progress = progress;
    params.context = context;
    CDIBPtr resampled = CResample().Apply(source, params);
    if (!resampled.IsValid())
        return {};
    const int bits = CanvasBits(resampled->GetBitCount(), IsGreyColour(fill));
    if (bits == 0)
        return {};
    // Pasting leaves pictures of another depth out, so a grey picture on a
    // coloured canvas is brought to the canvas's depth first.
    if (bits != resampled->GetBitCount())
        resampled = ConvertDIBPixelFormat(resampled, PF_BGR24);
    CDIBPtr canvas = factory->GetDIB(canvasSize.cx, canvasSize.cy, bits);
    if (!resampled.IsValid() || !canvas.IsValid() || !FillDIB(canvas, fill, 0))
        return {};
    PasteDIBAtPoint(canvas, resampled, {rect.left, rect.top});
    return canvas;
}
