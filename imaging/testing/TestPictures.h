#pragma once
// Small builders and probes for pictures in the imaging tests. Coordinates
// are storage coordinates (row 0 is the bottom row).

#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace testpic {

inline CDIBPtr Make(std::int32_t width, std::int32_t height, int bits, bool grey16 = false)
{
    return CDIBFactory::GetInstance()->GetDIB(width, height, bits, 0, nullptr, nullptr, grey16 && bits == 16);
}

inline BYTE* At(const CDIBPtr& dib, std::int32_t x, std::int32_t row)
{
    return dib->GetRow(row) + std::int64_t(x) * dib->GetBitCount() / 8;
}

inline std::uint16_t* Words(const CDIBPtr& dib, std::int32_t x, std::int32_t row)
{
    return reinterpret_cast<std::uint16_t*>(At(dib, x, row));
}

// Every pixel set to the given bytes (or 16-bit words for 16- and 64-bit pictures).
template <std::size_t N>
void Fill(const CDIBPtr& dib, const std::array<int, N>& samples)
{
    const bool words = dib->GetBitCount() == 16 || dib->GetBitCount() == 64;
    for (std::int32_t y = 0; y < dib->GetHeight(); ++y)
        for (std::int32_t x = 0; x < dib->GetWidth(); ++x)
            for (std::size_t i = 0; i < N; ++i) {
                if (words)
                    Words(dib, x, y)[i] = static_cast<std::uint16_t>(samples[i]);
                else
                    At(dib, x, y)[i] = static_cast<BYTE>(samples[i]);
            }
}

inline CDIBPtr Filled24(std::int32_t w, std::int32_t h, int b, int g, int r)
{
    CDIBPtr dib = Make(w, h, 24);
    Fill(dib, std::array{b, g, r});
    return dib;
}

inline CDIBPtr Filled32(std::int32_t w, std::int32_t h, int b, int g, int r, int a)
{
    CDIBPtr dib = Make(w, h, 32);
    Fill(dib, std::array{b, g, r, a});
    return dib;
}

inline CDIBPtr Filled64(std::int32_t w, std::int32_t h, int r, int g, int b, int a)
{
    CDIBPtr dib = Make(w, h, 64);
    Fill(dib, std::array{r, g, b, a});
    return dib;
}

inline CDIBPtr Grey8(std::int32_t w, std::int32_t h, int value)
{
    CDIBPtr dib = CDIBFactory::GetInstance()->GetGreyDIB8(w, h);
    Fill(dib, std::array{value});
    return dib;
}

inline CDIBPtr Grey16(std::int32_t w, std::int32_t h, int value)
{
    CDIBPtr dib = Make(w, h, 16, true);
    Fill(dib, std::array{value});
    return dib;
}

} // namespace testpic
