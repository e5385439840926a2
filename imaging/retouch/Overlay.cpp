#include "imaging/retouch/Overlay.h"

#include "imaging/convert/DIBFormat.h"
#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/parallel/ParallelRows.h"

#include <cstring>

namespace {

// Index of the overlay row or column covering base position p, or −1.
std::int32_t Covering(std::int32_t p, std::int32_t origin, std::int32_t size, bool tile)
{
    const std::int32_t d = p - origin;
    if (tile)
        return ((d % size) + size) % size;
    return d >= 0 && d < size ? d : -1;
}

CDIBPtr AtDepth(const CDIBPtr& dib, bool grey)
{
    const int bits = grey ? 8 : 24;
    return dib->GetBitCount() == bits ? dib : ConvertDIBPixelFormat(dib, grey ? PF_GREY8 : PF_BGR24);
}

} // namespace

bool OverlayKernel(CDIB& result, const CDIB& base, const CDIB& overlay, const OverlayOptions& options,
                   ConvertCallback progress, void* context)
{
    const int bits = base.GetBitCount();
    if ((bits != 8 && bits != 24) || overlay.GetBitCount() != bits || result.GetBitCount() != bits ||
        result.GetWidth() != base.GetWidth() || result.GetHeight() != base.GetHeight())
        return false;
    const int bytes = bits / 8;
    const std::int32_t ow = overlay.GetWidth(), oh = overlay.GetHeight();
    const BYTE* key = options.keyFromOverlay ? overlay.GetRow(oh - 1) : options.key;
    const std::int32_t width = base.GetWidth(), height = base.GetHeight();
    return ForEachRowParallel(
        0, height,
        [&](std::int32_t y) {
            BYTE* out = result.GetRow(y);
            std::memcpy(out, base.GetRow(y), std::size_t(width) * bytes);
            const std::int32_t oy = Covering(y, options.y, oh, options.tile);
            if (oy < 0)
                return;
            const BYTE* src = overlay.GetRow(oy);
            for (std::int32_t x = 0; x < width; ++x) {
                const std::int32_t ox = Covering(x, options.x, ow, options.tile);
                if (ox < 0)
                    continue;
                const BYTE* p = src + std::int64_t(ox) * bytes;
                if (options.transparent && std::memcmp(p, key, bytes) == 0)
                    continue;
                std::memcpy(out + std::int64_t(x) * bytes, p, bytes);
            }
        },
        [&](std::int32_t y) { return !progress || progress(context, y, height) != 0; });
}

CDIBPtr OverlayDIB(const CDIBPtr& base, const CDIBPtr& overlay, const OverlayOptions& options,
                   ConvertCallback progress, void* context)
{
    if (!base.IsValid() || !overlay.IsValid())
        return {};
    const bool grey = base->IsGrey();
    const CDIBPtr b = AtDepth(base, grey), o = AtDepth(overlay, grey);
    if (!b.IsValid() || !o.IsValid())
        return {};
    auto factory = CDIBFactory::GetInstance();
    CDIBPtr result = grey ? factory->GetGreyDIB8(b->GetWidth(), b->GetHeight())
                          : factory->GetDIB(b->GetWidth(), b->GetHeight(), 24);
    if (!result.IsValid() || !OverlayKernel(*result, *b, *o, options, progress, context))
        return {};
    return result;
}
