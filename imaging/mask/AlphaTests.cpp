#include "imaging/mask/AlphaTests.h"

#include "imaging/dib/DIB.h"
#include "imaging/parallel/ParallelRows.h"

#include <atomic>
#include <cstring>

namespace {

// True when every alpha sample of the row equals `value`.
bool RowAlphaIs(const CDIB& dib, std::int32_t row, std::uint16_t value)
{
    const std::int32_t width = dib.GetWidth();
    const BYTE* p = dib.GetRow(row);
    if (dib.GetBitCount() == 64) {
        for (std::int32_t x = 0; x < width; ++x) {
            std::uint16_t a;
            std::memcpy(&a, p + 8 * std::int64_t(x) + 6, 2);
            if (a != value)
                return false;
        }
        return true;
    }
    for (std::int32_t x = 0; x < width; ++x)
        if (p[4 * std::int64_t(x) + 3] != value)
            return false;
    return true;
}

bool HasAlphaSamples(const CDIBPtr& dib)
{
    return dib.IsValid() && dib->GetBitmapInfo() && dib->HasAlpha() &&
           (dib->GetBitCount() == 32 || dib->GetBitCount() == 64);
}

} // namespace

bool IsFullyTransparent(CDIBPtr dib)
{
    if (!HasAlphaSamples(dib))
        return false;
    for (std::int32_t row = 0; row < dib->GetHeight(); ++row)
        if (!RowAlphaIs(*dib, row, 0))
            return false;
    return true;
}

bool IsFullyOpaque(CDIBPtr dib)
{
    if (!HasAlphaSamples(dib))
        return false;
    const std::uint16_t opaque = dib->GetBitCount() == 64 ? 65535 : 255;
    std::atomic<bool> opaqueSoFar{true};
    ForEachRowParallel(0, dib->GetHeight(), [&](std::int32_t row) {
        if (opaqueSoFar.load(std::memory_order_relaxed) && !RowAlphaIs(*dib, row, opaque))
            opaqueSoFar.store(false, std::memory_order_relaxed);
    });
    return opaqueSoFar.load();
}
