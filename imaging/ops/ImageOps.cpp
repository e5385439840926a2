#include "imaging/ops/ImageOps.h"

#include "imaging/convert/DIBFormat.h"
#include "imaging/convert/RowConvert.h"
#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/reduce/AreaReducer.h"
#include "imaging/resample/Resample.h"
#include "imaging/util/ImagingMath.h"

#include <algorithm>
#include <array>

namespace {

CDIBPtr ResizeNearestRows(const CDIBPtr& source, SIZE size, ConvertCallback progress, void* context)
{
    auto factory = CDIBFactory::GetInstance();
    const int bits = source->GetBitCount();
    CDIBPtr result = factory->GetDIB(size.cx, size.cy, bits, source->GetColorCount(),
                                     source->GetColorCount() ? source->GetColorTable() : nullptr, nullptr,
                                     source->GetPixelFormat() == PF_GREY16);
    if (!result.IsValid())
        return {};
    const std::int32_t H = source->GetHeight();
    for (std::int32_t i = 0; i < size.cy; ++i) {
        const std::int32_t row = std::min(imaging::MulDiv(i, H, size.cy), H - 1);
        if (bits == 64)
            StretchRow64Bit(source->GetRow(row), source->GetWidth(), result->GetRow(i), size.cx);
        else
            StretchRow(source->GetRow(row), source->GetWidth(), result->GetRow(i), size.cx, bits);
        if (progress && progress(context, i, size.cy) == 0)
            return {};
    }
    return result;
}

CDIBPtr ResizeByArea(const CDIBPtr& source, SIZE size, bool sharpen, ConvertCallback progress, void* context)
{
    const bool grey = IsGreyColorTable(source->GetBitmapInfo());
    auto factory = CDIBFactory::GetInstance();
    CDIBPtr result = grey ? factory->GetGreyDIB8(size.cx, size.cy) : factory->GetDIB(size.cx, size.cy, 24);
    if (!result.IsValid())
        return {};
    // The reducer reads a full table for the depth; pad short tables with black.
    std::array<RGBQUAD, 256> palette{};
    std::copy_n(source->GetColorTable(), std::min<std::uint32_t>(source->GetColorCount(), 256), palette.begin());
    CAreaReducer reducer;
    if (reducer.Init(source->GetSize(), size, source->GetBitCount(), grey, palette.data(), sharpen) != 0)
        return {};
    const std::int32_t H = source->GetHeight();
    std::int32_t written = 0, fed = 0;
    while (written < size.cy) {
        // Rounding can leave the last destination row short: the last source
        // row is fed again until it completes.
        const BYTE* row = source->GetRow(std::min(fed, H - 1));
        written += reducer.PushRow(row, result->GetRow(written));
        ++fed;
        if (progress && progress(context, std::min(fed, H), H) == 0)
            return {};
        if (fed > H + 4 * size.cy + 4)
            return {}; // a reducer that stopped producing rows
    }
    return result;
}

bool ReducerReads(const CDIBPtr& source)
{
    switch (source->GetBitCount()) {
    case 1: case 4: case 8: case 16: case 24: return source->GetPixelFormat() != PF_GREY16;
    default: return false;
    }
}

} // namespace

CDIBPtr ResizeDIB(const CDIBPtr& source, SIZE size, int method, ConvertCallback progress, void* context,
                  int filterType, bool useFloatPath)
{
    if (!source.IsValid() || size.cx <= 0 || size.cy <= 0)
        return {};
    if (size.cx > source->GetWidth() || size.cy > source->GetHeight())
        method = ResizeFiltered;
    if (method == ResizeNearest)
        return ResizeNearestRows(source, size, progress, context);
    // Depths the reducer cannot read (32 and 64 bpp, 16-bit grey) go through
    // 24 bpp first, which is what the area methods produce anyway.
    if (method != ResizeFiltered && !ReducerReads(source)) {
        const CDIBPtr bgr = ConvertDIBPixelFormat(source, PF_BGR24);
        return bgr.IsValid() ? ResizeByArea(bgr, size, method == ResizeAreaSharpen, progress, context) : CDIBPtr();
    }
    if (method != ResizeFiltered)
        return ResizeByArea(source, size, method == ResizeAreaSharpen, progress, context);
    CResampleParams params;
    params.width = size.cx;
    params.height = size.cy;
    params.filterType = filterType;
    params.useFloatPath = useFloatPath ? 1 : 0;
    params.progress = progress;
    params.context = context;
    return CResample().Apply(source, params);
}

CDIBPtr ResampleDIB(const CDIBPtr& source, SIZE size, int filterType)
{
    CResampleParams params;
    params.width = size.cx;
    params.height = size.cy;
    params.filterType = filterType;
    return CResample().Apply(source, params);
}
