#include "imaging/composite/PasteDIB.h"

#include "imaging/convert/DIBFormat.h"
#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"

#include <algorithm>
#include <cstring>

namespace {

int SubPixel(const BYTE* row, std::int32_t x, int bits)
{
    return bits == 1 ? (row[x >> 3] >> (7 - (x & 7))) & 1 : (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
}

void SetSubPixel(BYTE* row, std::int32_t x, int bits, int value)
{
    if (bits == 1) {
        const BYTE bit = BYTE(0x80 >> (x & 7));
        row[x >> 3] = value ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit);
    } else {
        const int shift = (x & 1) ? 0 : 4;
        row[x >> 1] = BYTE((row[x >> 1] & ~(0x0F << shift)) | ((value & 0x0F) << shift));
    }
}

} // namespace

void PasteDIBAt(const CDIBPtr& base, const CDIBPtr& overlay, const RECT& placement)
{
    if (!base.IsValid() || !overlay.IsValid() || base->GetBitCount() != overlay->GetBitCount())
        return;
    const std::int32_t W = base->GetWidth(), H = base->GetHeight();
    const std::int32_t w = overlay->GetWidth(), h = overlay->GetHeight();
    const std::int64_t x = placement.left, y = placement.top;
    if (x >= W || y >= H || x + w < 0 || y + h < 0)
        return;
    const int bits = base->GetBitCount();
    const std::int32_t first = static_cast<std::int32_t>(std::max<std::int64_t>(x, 0));
    const std::int32_t end = static_cast<std::int32_t>(std::min<std::int64_t>(x + w, W));
    for (std::int32_t i = 0; i < h; ++i) {
        const std::int64_t target = y + i;
        if (target < 0 || target >= H)
            continue;
        BYTE* dst = base->GetRow(static_cast<std::int32_t>(H - 1 - target));
        const BYTE* src = overlay->GetRow(h - 1 - i);
        if (!dst || !src)
            continue;
        if (bits >= 8) {
            const int bytes = bits / 8;
            std::memcpy(dst + std::int64_t(first) * bytes, src + (first - x) * bytes, std::size_t(end - first) * bytes);
            continue;
        }
        for (std::int32_t c = first; c < end; ++c)
            SetSubPixel(dst, c, bits, SubPixel(src, static_cast<std::int32_t>(c - x), bits));
    }
}

void PasteDIBAtPoint(const CDIBPtr& base, const CDIBPtr& overlay, POINT point)
{
    if (overlay.IsValid())
        PasteDIBAt(base, overlay, RECT{point.x, point.y, point.x + overlay->GetWidth(), point.y});
}

CDIBPtr PasteDIBCopy(const CDIBPtr& base, const CDIBPtr& overlay, const RECT& placement)
{
    if (!base.IsValid() || !overlay.IsValid())
        return {};
    CDIBPtr copy = CDIBFactory::GetInstance()->CopyDIB(base);
    CDIBPtr converted = overlay->GetPixelFormat() == base->GetPixelFormat()
                            ? overlay
                            : ConvertDIBPixelFormat(overlay, base->GetPixelFormat());
    if (!copy.IsValid() || !converted.IsValid())
        return {};
    PasteDIBAt(copy, converted, placement);
    return copy;
}
