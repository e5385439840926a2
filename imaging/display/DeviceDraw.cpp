#include "imaging/display/DeviceDraw.h"

#include "imaging/dib/PixelFormat.h"
#include "imaging/display/DisplayEnlarger.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/PixelView.h"

#include <cstdlib>
#include <optional>

namespace {

struct Prepared {
    DisplaySource source;
    SourceRect rect;
};

bool IsReadableHeader(const BITMAPINFOHEADER& header)
{
    if (header.biBitCount == 64)
        return header.biCompression == BI_RGB16;
    return header.biCompression == BI_RGB && header.biBitCount != 32;
}

std::optional<Prepared> Prepare(const DeviceRects& rects, const DeviceBitmap& bitmap)
{
    if (rects.dw <= 0 || rects.dh <= 0 || rects.sw <= 0 || rects.sh <= 0 || bitmap.header == nullptr ||
        bitmap.bits == nullptr || !IsReadableHeader(*bitmap.header) ||
        !IsValidGeometry(bitmap.header->biWidth, std::abs(std::int64_t(bitmap.header->biHeight)),
                         bitmap.header->biBitCount))
        return std::nullopt;
    Prepared p{DisplaySource::FromBits(*bitmap.header, bitmap.bits, bitmap.table), {}};
    if (!CanDecodeForDisplay(p.source))
        return std::nullopt;
    const std::int32_t y0 = rects.bottomUp ? p.source.height - rects.sy - rects.sh : rects.sy;
    p.rect = {rects.sx, y0, rects.sw, rects.sh};
    if (!IsInside(p.source, p.rect))
        return std::nullopt;
    return p;
}

std::int32_t Stride24(std::int32_t width)
{
    return ((width * 24 + 31) >> 3) & ~3;
}

// Gamma, colour transform and painting of rows first..first+dh-1 of the buffer.
int Present(ui::DC& dc, const DeviceRects& rects, BYTE* first, std::int32_t stride, const GammaTable* gamma,
            const CColorManagerPtr& colour)
{
    if (gamma != nullptr)
        for (std::int32_t r = 0; r < rects.dh; ++r)
            gamma->Apply24(first + std::int64_t(r) * stride, std::uint32_t(rects.dw));
    if (colour)
        colour->TransformImage(first, rects.dh, rects.dw, stride);
    ui::PixelView view;
    view.bits = first;
    view.width = rects.dw;
    view.height = rects.dh;
    view.stride = stride;
    // A bottom-up source gives top-down buffer rows and the other way round.
    view.bottomUp = !rects.bottomUp;
    view.bitsPerPixel = 24;
    const RECT dest{rects.dx, rects.dy, rects.dx + rects.dw, rects.dy + rects.dh};
    return dc.StretchPixels(dest, view, RECT{0, 0, rects.dw, rects.dh}) ? rects.dh : 0;
}

} // namespace

int DrawDIBReduced(ui::DC& dc, const DeviceRects& rects, const DeviceBitmap& bitmap, const ClipWarning& warning,
                   const GammaTable* gamma, std::vector<BYTE>* keep, CColorManagerPtr colour)
{
    const auto prepared = Prepare(rects, bitmap);
    if (!prepared)
        return 0;
    const std::int32_t stride = Stride24(rects.dw);
    std::vector<BYTE> buffer(std::size_t(stride) * std::size_t(rects.dh));
    // Destination row k goes to buffer row dh - 1 - k.
    ReduceToBGR(prepared->source, prepared->rect,
                ReduceTarget{buffer.data() + std::int64_t(rects.dh - 1) * stride, -stride, rects.dw, rects.dh},
                &warning);
    const int rows = Present(dc, rects, buffer.data(), stride, gamma, colour);
    if (keep != nullptr)
        *keep = std::move(buffer);
    return rows;
}

int DrawDIBReplicated(ui::DC& dc, const DeviceRects& rects, const DeviceBitmap& bitmap, const ClipWarning& warning,
                      const GammaTable* gamma, CColorManagerPtr colour)
{
    const auto prepared = Prepare(rects, bitmap);
    if (!prepared)
        return 0;
    const std::int32_t stride = Stride24(rects.dw);
    std::vector<BYTE> buffer(std::size_t(stride) * std::size_t(rects.dh));
    ReplicateToBGR(prepared->source, prepared->rect,
                   ReduceTarget{buffer.data() + std::int64_t(rects.dh - 1) * stride, -stride, rects.dw, rects.dh},
                   &warning);
    return Present(dc, rects, buffer.data(), stride, gamma, colour);
}

int DrawDIBEnlargedSmooth(ui::DC& dc, const DeviceRects& rects, const DeviceBitmap& bitmap, const GammaTable* gamma,
                          CColorManagerPtr colour)
{
    const auto prepared = Prepare(rects, bitmap);
    if (!prepared)
        return 0;
    const std::int32_t stride = Stride24(rects.dw);
    std::vector<BYTE> buffer(std::size_t(stride) * std::size_t(rects.dh + 1));
    EnlargeSmoothToBGR(prepared->source, prepared->rect, ReduceTarget{buffer.data(), stride, rects.dw, rects.dh});
    // The first buffer row only served the interpolation.
    return Present(dc, rects, buffer.data() + stride, stride, gamma, colour);
}
