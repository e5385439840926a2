#include "imaging/retouch/MaskKernels.h"

#include "imaging/dib/DIB.h"
#include "imaging/parallel/ParallelRows.h"

namespace {

bool Is24Like(const CDIB& a, const CDIB& b)
{
    return a.GetBitmapInfo() && b.GetBitmapInfo() && a.GetBitCount() == 24 && b.GetBitCount() == 24 &&
           a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight();
}

bool All(const BYTE* p, BYTE v) { return p[0] == v && p[1] == v && p[2] == v; }

void Put(BYTE* p, COLORREF c)
{
    p[0] = GetBValue(c);
    p[1] = GetGValue(c);
    p[2] = GetRValue(c);
}

} // namespace

bool MaskDifferencesKernel(CDIB& result, const CDIB& source, const CDIB& mask, COLORREF colourA, COLORREF colourB,
                           RowCallback4 progress, void* context)
{
    if (!Is24Like(result, source) || !Is24Like(source, mask))
        return false;
    const std::int32_t width = source.GetWidth(), height = source.GetHeight();
    return ForEachRowParallel(
        0, height,
        [&](std::int32_t row) {
            const BYTE* s = source.GetRow(row);
            const BYTE* m = mask.GetRow(row);
            BYTE* out = result.GetRow(row);
            for (std::int32_t x = 0; x < width; ++x, s += 3, m += 3, out += 3) {
                if (All(m, 255) && !All(s, 255))
                    Put(out, colourA);
                else if (All(m, 0) && !All(s, 0))
                    Put(out, colourB);
                else
                    out[0] = m[0], out[1] = m[1], out[2] = m[2];
            }
        },
        [&](std::int32_t row) { return !progress || progress(context, row, height, width) != 0; });
}
