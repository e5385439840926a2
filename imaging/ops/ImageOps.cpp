#include "imaging/ops/ImageOps.h"

#include "imaging/convert/DIBFormat.h"
#include "imaging/convert/RowConvert.h"
#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/reduce/AreaReducer.h"
#include "imaging/reduce/RowSharpener3x3.h"
#include "imaging/resample/Resample.h"
#include "imaging/resample/ResampleRowLoop.h"
#include "imaging/util/ImagingMath.h"
#include "imaging/util/ParallelProgress.h"

#include "imaging/parallel/OpenMP.h"

#include <algorithm>
#include <array>
#include <vector>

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

// Destination rows [first, end) through a reducer of their own, which
// starts at the source row where they start.
bool ReduceBand(CAreaReducer reducer, const CDIB& source, CDIB& result, std::int32_t first, std::int32_t end,
                ParallelProgress& progress, int thread)
{
    std::int32_t written = first;
    for (std::int32_t y = reducer.SeekRow(first); written < end && y < source.GetHeight(); ++y) {
        if (progress.Stopped())
            return false;
        if (reducer.PushRow(source.GetRow(y), result.GetRow(written)) == 1) {
            ++written;
            progress.ItemDoneRaw(thread, true);
        }
    }
    return written == end;
}

// The 3 × 3 sharpening of finished rows, in place: the sharpener keeps its
// own copies of the rows it still needs.
void SharpenRows(CDIB& result, int bytesPerPixel)
{
    CRowSharpener3x3 sharpener;
    if (!sharpener.Init(result.GetWidth(), bytesPerPixel, result.GetHeight()))
        return;
    const std::size_t bytes = std::size_t(result.GetWidth()) * bytesPerPixel;
    std::vector<BYTE> row(bytes);
    std::int32_t out = 0;
    for (std::int32_t y = 0; y < result.GetHeight(); ++y) {
        std::copy_n(result.GetRow(y), bytes, row.begin());
        out += sharpener.PushRow(row.data(), result.GetRow(out));
    }
    if (out < result.GetHeight())
        sharpener.Flush(result.GetRow(out));
}

// Large pictures are reduced in bands of destination rows, one per thread;
// the bands give the bytes of one run.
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
    if (reducer.Init(source->GetSize(), size, source->GetBitCount(), grey, palette.data(), false) != 0)
        return {};
    const double work = double(source->GetHeight()) * StandardStride(source->GetWidth(), source->GetBitCount());
    const int bands = std::min<int>(resample::TeamFor(work, resample::kWorkPerThread), size.cy);
    ParallelProgress report(progress, context, size.cy);
    resample::RowCount done;
    resample::ForEachRow(bands, 0, bands, [&](int band) {
        const int thread = bands > 1 ? omp_get_thread_num() : 0;
        if (ReduceBand(reducer, *source, *result, std::int32_t(std::int64_t(size.cy) * band / bands),
                       std::int32_t(std::int64_t(size.cy) * (band + 1) / bands), report, thread))
            done.Done();
    }, [&](int) { return !report.Stopped(); });
    if (done.Total() != bands || report.Stopped())
        return {};
    if (sharpen)
        SharpenRows(*result, grey ? 1 : 3);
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
