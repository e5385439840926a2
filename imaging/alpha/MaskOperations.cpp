#include "imaging/alpha/MaskOperations.h"

#include "imaging/convert/DIBFormat.h"
#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/parallel/ParallelRows.h"

#include <algorithm>

namespace {

using Word = std::uint16_t;

Word* Words(BYTE* p) { return reinterpret_cast<Word*>(p); }
const Word* Words(const BYTE* p) { return reinterpret_cast<const Word*>(p); }

CDIBPtr NewLike(const CDIB& dib, int bits)
{
    return CDIBFactory::GetInstance()->GetDIB(dib.GetWidth(), dib.GetHeight(), bits, 0, nullptr, nullptr, bits == 16);
}

bool BothOfOneSize(const CDIBPtr& a, const CDIBPtr& b)
{
    return a.IsValid() && b.IsValid() && a->SameSize(b);
}

CDIBPtr AsGrey8(const CDIBPtr& mask)
{
    return mask->GetPixelFormat() == PF_GREY8 ? mask : ConvertDIBPixelFormat(mask, PF_GREY8);
}

// row(y, inRow, maskRow, outRow) over every row, in parallel; rows that
// cannot be had are written as zeros.
template <typename Row>
void EachMaskedRow(const CDIB& in, const CDIB& mask, CDIB& out, Row row)
{
    const std::size_t bytes = static_cast<std::size_t>(out.GetStride());
    ForEachRowParallel(0, in.GetHeight(), [&](int y) {
        BYTE* o = out.GetRow(y);
        const BYTE* m = mask.GetRow(y);
        if (!o)
            return;
        if (!m || !in.GetRow(y)) {
            std::fill_n(o, bytes, BYTE(0));
            return;
        }
        row(y, m, o);
    });
}

} // namespace

CDIBPtr CreateColorKeyMask(const CDIBPtr& dib, COLORREF key)
{
    // Only 24-bit rows can be compared with the key byte by byte.
    if (!dib.IsValid() || dib->GetBitCount() != 24)
        return {};
    CDIBPtr mask = NewLike(*dib, 8);
    if (!mask.IsValid())
        return {};
    const BYTE b = BYTE((key >> 16) & 0xFF), g = BYTE((key >> 8) & 0xFF), r = BYTE(key & 0xFF);
    const CDIB& in = *dib;
    CDIB& out = *mask;
    const std::int32_t width = in.GetWidth();
    ForEachRowParallel(0, in.GetHeight(), [&](int y) {
        const BYTE* p = in.GetRow(y);
        BYTE* m = out.GetRow(y);
        for (std::int32_t x = 0; x < width; ++x, p += 3)
            m[x] = (p[0] == b && p[1] == g && p[2] == r) ? 0 : 255;
    });
    return mask;
}

CDIBPtr IntersectMasks(const CDIBPtr& a, const CDIBPtr& b)
{
    if (!BothOfOneSize(a, b))
        return {};
    const CDIBPtr ga = AsGrey8(a), gb = AsGrey8(b);
    if (!ga.IsValid() || !gb.IsValid())
        return {};
    CDIBPtr result = NewLike(*ga, 8);
    if (!result.IsValid())
        return {};
    const std::int32_t width = ga->GetWidth();
    const float f255 = 1.0f / 255;
    ForEachRowParallel(0, ga->GetHeight(), [&](int y) {
        const BYTE* pa = ga->GetRow(y);
        const BYTE* pb = gb->GetRow(y);
        BYTE* out = result->GetRow(y);
        for (std::int32_t x = 0; x < width; ++x)
            out[x] = (pa[x] && pb[x]) ? BYTE(pb[x] * f255 * pa[x]) : 0;
    });
    return result;
}

bool MergeMaskMaximum(const CDIBPtr& a, const CDIBPtr& b)
{
    if (!BothOfOneSize(a, b) || a->GetBitCount() != 8 || b->GetBitCount() != 8)
        return false;
    const std::int32_t width = a->GetWidth();
    ForEachRowParallel(0, a->GetHeight(), [&](int y) {
        BYTE* pa = a->GetRow(y);
        const BYTE* pb = b->GetRow(y);
        for (std::int32_t x = 0; x < width; ++x)
            pa[x] = std::max(pa[x], pb[x]);
    });
    return true;
}

namespace {

// The shared rule of the cut and mask-to-alpha operations on 32- and 64-bit
// pictures: colour copied, alpha kept only under the mask; `cut` also clears
// the source's alpha there.
CDIBPtr SplitByMask(const CDIBPtr& dib, const CDIBPtr& mask, bool cut)
{
    if (!BothOfOneSize(dib, mask) || mask->GetBitCount() != 8)
        return {};
    const int bits = dib->GetBitCount();
    if (bits != 32 && bits != 64)
        return {};
    CDIBPtr result = NewLike(*dib, bits);
    if (!result.IsValid())
        return {};
    CDIB& in = *dib;
    const std::int32_t width = in.GetWidth();
    EachMaskedRow(in, *mask, *result, [&](int y, const BYTE* m, BYTE* out) {
        BYTE* row = in.GetRow(y);
        for (std::int32_t x = 0; x < width; ++x) {
            if (bits == 32) {
                BYTE* s = row + 4 * std::int64_t(x);
                BYTE* d = out + 4 * std::int64_t(x);
                std::copy_n(s, 3, d);
                d[3] = m[x] ? s[3] : 0;
                if (cut && m[x])
                    s[3] = 0;
            } else {
                Word* s = Words(row) + 4 * std::int64_t(x);
                Word* d = Words(out) + 4 * std::int64_t(x);
                std::copy_n(s, 3, d);
                d[3] = m[x] ? s[3] : 0;
                if (cut && m[x])
                    s[3] = 0;
            }
        }
    });
    return result;
}

} // namespace

CDIBPtr CutMaskedPixels(const CDIBPtr& layer, const CDIBPtr& mask)
{
    return SplitByMask(layer, mask, true);
}

CDIBPtr ApplyMaskToAlpha(const CDIBPtr& dib, const CDIBPtr& mask)
{
    return SplitByMask(dib, mask, false);
}

CDIBPtr CutMaskedGrey(const CDIBPtr& grey, const CDIBPtr& mask, BYTE fill)
{
    if (!BothOfOneSize(grey, mask) || mask->GetBitCount() != 8)
        return {};
    const int bits = grey->GetBitCount();
    if (bits != 8 && bits != 16)
        return {};
    CDIBPtr result = NewLike(*grey, bits);
    if (!result.IsValid())
        return {};
    CDIB& in = *grey;
    const std::int32_t width = in.GetWidth();
    EachMaskedRow(in, *mask, *result, [&](int y, const BYTE* m, BYTE* out) {
        BYTE* row = in.GetRow(y);
        for (std::int32_t x = 0; x < width; ++x) {
            if (bits == 8) {
                out[x] = m[x] ? row[x] : 0;
                if (m[x])
                    row[x] = fill;
            } else {
                Words(out)[x] = m[x] ? Words(row)[x] : 0;
                if (m[x])
                    Words(row)[x] = Word(fill << 8);
            }
        }
    });
    return result;
}

bool CopyGreyThroughMask(const CDIBPtr& destination, const CDIBPtr& source, const CDIBPtr& mask)
{
    if (!destination.IsValid() || !source.IsValid() || !mask.IsValid() || mask->GetBitCount() != 8)
        return false;
    const std::int32_t width = destination->GetWidth(), height = destination->GetHeight();
    if (source->GetWidth() < width || source->GetHeight() < height || mask->GetWidth() < width ||
        mask->GetHeight() < height)
        return false;
    const int db = destination->GetBitCount(), sb = source->GetBitCount();
    if ((db != 8 && db != 16) || (sb != 8 && sb != 16))
        return false;
    ForEachRowParallel(0, height, [&](int y) {
        BYTE* d = destination->GetRow(y);
        const BYTE* s = source->GetRow(y);
        const BYTE* m = mask->GetRow(y);
        for (std::int32_t x = 0; x < width; ++x) {
            if (!m[x])
                continue;
            const int value = sb == 8 ? s[x] : Words(s)[x];
            if (db == 8)
                d[x] = BYTE(sb == 8 ? value : value >> 8);
            else
                Words(d)[x] = Word(sb == 8 ? value << 8 : value);
        }
    });
    return true;
}

RECT GetContentBounds(const CDIBPtr& dib)
{
    if (!dib.IsValid())
        return {0, 0, 0, 0};
    const CDIB& p = *dib;
    const std::int32_t width = p.GetWidth(), height = p.GetHeight();
    const int bits = p.GetBitCount();
    const bool grey = p.IsGrey() && (bits == 8 || bits == 16);
    if (!grey && !p.HasAlpha())
        return {0, 0, width, height};
    auto visible = [bits, grey](const BYTE* row, std::int32_t x) {
        if (grey)
            return bits == 8 ? row[x] != 0 : Words(row)[x] != 0;
        return bits == 32 ? row[4 * std::int64_t(x) + 3] != 0 : Words(row)[4 * std::int64_t(x) + 3] != 0;
    };
    LONG left = width, top = height, right = 0, bottom = 0;
#pragma omp parallel for schedule(static) reduction(min : left, top) reduction(max : right, bottom)
    for (std::int32_t i = 0; i < height; ++i) {
        const BYTE* row = p.GetRow(i);
        const LONG y = height - 1 - i;
        for (std::int32_t x = 0; row && x < width; ++x)
            if (visible(row, x)) {
                left = std::min<LONG>(left, x), right = std::max<LONG>(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    }
    return {left, top, right, bottom};
}
