#include "imaging/filter/AlphaPlane.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/dib/PixelFormat.h"

#include <cstring>

namespace {

bool HasAlphaSamples(const CDIBPtr& dib)
{
    return dib.IsValid() && (dib->GetBitCount() == 32 || dib->GetBitCount() == 64);
}

// Alpha sample of pixel x of a row, in 16 bits.
std::uint16_t ReadAlpha(const BYTE* row, std::int32_t x, int bits)
{
    if (bits == 32)
        return static_cast<std::uint16_t>(row[4 * x + 3] * 257);
    std::uint16_t value;
    std::memcpy(&value, row + 8 * std::int64_t(x) + 6, 2);
    return value;
}

void WriteAlpha(BYTE* row, std::int32_t x, int bits, std::uint16_t value)
{
    if (bits == 32)
        row[4 * x + 3] = static_cast<BYTE>(value >> 8);
    else
        std::memcpy(row + 8 * std::int64_t(x) + 6, &value, 2);
}

} // namespace

CDIBPtr ExtractAlphaPlane(const CDIBPtr& source)
{
    if (!HasAlphaSamples(source))
        return {};
    const int bits = source->GetBitCount();
    auto factory = CDIBFactory::GetInstance();
    const std::int32_t w = source->GetWidth(), h = source->GetHeight();
    CDIBPtr plane = bits == 32 ? factory->GetGreyDIB8(w, h) : factory->GetDIB(w, h, 16, 0, nullptr, nullptr, true);
    if (!plane.IsValid())
        return {};
    for (std::int32_t i = 0; i < h; ++i) {
        const BYTE* row = source->GetRow(i);
        BYTE* out = plane->GetRow(i);
        for (std::int32_t x = 0; x < w; ++x) {
            const std::uint16_t a = ReadAlpha(row, x, bits);
            if (bits == 32)
                out[x] = static_cast<BYTE>(a >> 8);
            else
                std::memcpy(out + 2 * x, &a, 2);
        }
    }
    return plane;
}

bool StoreAlphaPlane(const CDIBPtr& plane, const CDIBPtr& target)
{
    if (!plane.IsValid() || !HasAlphaSamples(target) || !plane->SameSize(target))
        return false;
    const int planeBits = plane->GetBitCount();
    if (planeBits != 8 && planeBits != 16)
        return false;
    const int bits = target->GetBitCount();
    for (std::int32_t i = 0; i < target->GetHeight(); ++i) {
        const BYTE* in = plane->GetRow(i);
        BYTE* row = target->GetRow(i);
        for (std::int32_t x = 0; x < target->GetWidth(); ++x) {
            std::uint16_t a;
            if (planeBits == 8)
                a = static_cast<std::uint16_t>(in[x] * 257);
            else
                std::memcpy(&a, in + 2 * x, 2);
            WriteAlpha(row, x, bits, a);
        }
    }
    return true;
}

bool MakeAlphaOpaque(const CDIBPtr& target)
{
    if (!HasAlphaSamples(target))
        return false;
    for (std::int32_t i = 0; i < target->GetHeight(); ++i) {
        BYTE* row = target->GetRow(i);
        for (std::int32_t x = 0; x < target->GetWidth(); ++x)
            WriteAlpha(row, x, target->GetBitCount(), 0xFFFF);
    }
    return true;
}
