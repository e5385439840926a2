#include "imaging/mirror/MirrorDIBPixels.h"

#include "imaging/dib/DIB.h"

#include <cmath>
#include <cstring>

namespace {

bool IsMirrorDepth(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32 || bits == 64;
}

// The destination row must be clear for the packed depths, whose pixels are ORed in.
void MirrorRow(const BYTE* in, BYTE* out, std::int32_t width, int bits)
{
    if (bits == 1) {
        for (std::int32_t e = 0; e < width; ++e)
            if (in[e >> 3] & (0x80 >> (e & 7))) {
                const std::int32_t d = width - 1 - e;
                out[d >> 3] |= BYTE(0x80 >> (d & 7));
            }
        return;
    }
    if (bits == 4) {
        for (std::int32_t e = 0; e < width; ++e) {
            const int nibble = (in[e >> 1] >> ((e & 1) ? 0 : 4)) & 15;
            const std::int32_t d = width - 1 - e;
            out[d >> 1] |= BYTE(nibble << ((d & 1) ? 0 : 4));
        }
        return;
    }
    const std::size_t unit = std::size_t(bits / 8);
    for (std::int32_t e = 0; e < width; ++e)
        std::memcpy(out + (width - 1 - e) * unit, in + e * unit, unit);
}

int Percent(std::int32_t k, std::int32_t height, double start, double end)
{
    return static_cast<int>(std::lround((double(k) / height * (end - start) + start) * 100.0));
}

} // namespace

bool MirrorDIBPixels(const CDIBPtr& source, const CDIBPtr& destination, bool horizontal, bool vertical,
                     ConvertCallback progress, void* context, double rangeStart, double rangeEnd)
{
    if (!source.IsValid() || !destination.IsValid())
        return false;
    CDIB& from = *source;
    CDIB& to = *destination;
    const int bits = from.GetBitCount();
    if (!IsMirrorDepth(bits) || to.GetBitCount() != bits || !from.SameSize(destination))
        return false;
    const std::int32_t height = from.GetHeight();
    // Banded and contiguous rows may differ in stride; only the pixels are copied.
    const auto rowBytes = static_cast<std::size_t>((std::int64_t(from.GetWidth()) * bits + 7) / 8);
    for (std::int32_t j = 0; j < height; ++j) {
        const BYTE* in = from.GetRow(vertical ? height - 1 - j : j);
        BYTE* out = to.GetRow(j);
        if (horizontal) {
            if (bits < 8)
                std::memset(out, 0, rowBytes);
            MirrorRow(in, out, from.GetWidth(), bits);
        } else {
            std::memcpy(out, in, rowBytes);
        }
        if (progress != nullptr) {
            const int next = Percent(j + 1, height, rangeStart, rangeEnd);
            if (next > Percent(j, height, rangeStart, rangeEnd) && progress(context, next, 100) == 0)
                return false;
        }
    }
    return true;
}
