#include "imaging/convert/RowConvert.h"

#include <cstring>

namespace {

inline void Put555(std::uint16_t w, BYTE* bgr)
{
    bgr[0] = static_cast<BYTE>(w << 3);
    bgr[1] = static_cast<BYTE>((w >> 2) & 0xF8);
    bgr[2] = static_cast<BYTE>((w >> 7) & 0xF8);
}

inline std::uint16_t Read16(const BYTE* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline void PutEntry(const RGBQUAD& entry, BYTE* bgr)
{
    bgr[0] = entry.rgbBlue;
    bgr[1] = entry.rgbGreen;
    bgr[2] = entry.rgbRed;
}

// Destination pixel i takes source pixel floor(i * S / D), stepped with an
// accumulator so that no multiplication runs per pixel.
template <typename CopyPixel>
void StretchBytes(std::int32_t sourceWidth, std::int32_t targetWidth, CopyPixel copy)
{
    std::int64_t accumulator = 0;
    std::int32_t from = 0;
    for (std::int32_t i = 0; i < targetWidth; ++i) {
        copy(from, i);
        accumulator += sourceWidth;
        while (accumulator >= targetWidth) {
            accumulator -= targetWidth;
            ++from;
        }
    }
}

template <int Bytes>
void StretchFixed(const BYTE* source, std::int32_t sourceWidth, BYTE* target, std::int32_t targetWidth)
{
    StretchBytes(sourceWidth, targetWidth, [&](std::int32_t from, std::int32_t to) {
        std::memcpy(target + std::int64_t(to) * Bytes, source + std::int64_t(from) * Bytes, Bytes);
    });
}

} // namespace

void ConvertRowBGRAToBGR(const BYTE* source, BYTE* target, std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i)
        std::memmove(target + 3 * i, source + 4 * i, 3);
}

void ConvertRow555ToBGR(const BYTE* source, BYTE* target, std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i)
        Put555(Read16(source + 2 * i), target + 3 * i);
}

void ConvertRowPalette1ToBGR(const BYTE* source, BYTE* target, std::int32_t count, const RGBQUAD* palette)
{
    for (std::int32_t i = count; i-- > 0;)
        PutEntry(palette[(source[i >> 3] >> (7 - (i & 7))) & 1], target + 3 * i);
}

void ConvertRowPalette4ToBGR(const BYTE* source, BYTE* target, std::int32_t count, const RGBQUAD* palette)
{
    for (std::int32_t i = 0; i < count; ++i)
        PutEntry(palette[(source[i >> 1] >> ((i & 1) ? 0 : 4)) & 15], target + 3 * i);
}

void ConvertRowPalette8ToBGR(const BYTE* source, BYTE* target, std::int32_t count, const RGBQUAD* palette)
{
    for (std::int32_t i = 0; i < count; ++i)
        PutEntry(palette[source[i]], target + 3 * i);
}

void ExpandRow1BitToBytes(const BYTE* source, BYTE* target, std::int32_t count, BYTE valueFor0, BYTE valueFor1)
{
    for (std::int32_t i = count; i-- > 0;)
        target[i] = ((source[i >> 3] >> (7 - (i & 7))) & 1) ? valueFor1 : valueFor0;
}

void ExpandRow4BitToBytes(const BYTE* source, BYTE* target, std::int32_t count)
{
    for (std::int32_t i = count; i-- > 0;)
        target[i] = static_cast<BYTE>((source[i >> 1] >> ((i & 1) ? 0 : 4)) & 15);
}

void PackRowTo1Bit(const BYTE* source, BYTE* target, std::int32_t count)
{
    for (std::int32_t i = 0; i < count; i += 8) {
        BYTE packed = 0;
        for (std::int32_t b = 0; b < 8; ++b)
            packed = static_cast<BYTE>((packed << 1) | (i + b < count ? source[i + b] : 0));
        target[i >> 3] = packed;
    }
}

void PackRowTo4Bit(const BYTE* source, BYTE* target, std::int32_t count)
{
    for (std::int32_t i = 0; i < count; i += 2)
        target[i >> 1] = static_cast<BYTE>((source[i] << 4) | (i + 1 < count ? source[i + 1] : 0));
}

void StretchRow1Bit(const BYTE* source, std::int32_t sourceWidth, BYTE* target, std::int32_t targetWidth)
{
    std::memset(target, 0, (static_cast<std::size_t>(targetWidth) + 7) / 8);
    // Walks the source: at most one target pixel per source pixel, so it
    // serves reductions only.
    std::int64_t accumulator = 0;
    std::int32_t to = 0;
    for (std::int32_t j = 0; j < sourceWidth && to < targetWidth; ++j) {
        accumulator += targetWidth;
        if (accumulator >= sourceWidth) {
            accumulator -= sourceWidth;
            if ((source[j >> 3] >> (7 - (j & 7))) & 1)
                target[to >> 3] |= static_cast<BYTE>(0x80 >> (to & 7));
            ++to;
        }
    }
}

void StretchRow4Bit(const BYTE* source, std::int32_t sourceWidth, BYTE* target, std::int32_t targetWidth)
{
    std::memset(target, 0, (static_cast<std::size_t>(targetWidth) + 1) / 2);
    StretchBytes(sourceWidth, targetWidth, [&](std::int32_t from, std::int32_t to) {
        const BYTE nibble = (source[from >> 1] >> ((from & 1) ? 0 : 4)) & 15;
        target[to >> 1] |= static_cast<BYTE>((to & 1) ? nibble : nibble << 4);
    });
}

void StretchRow8Bit(const BYTE* s, std::int32_t sw, BYTE* t, std::int32_t tw) { StretchFixed<1>(s, sw, t, tw); }
void StretchRow16Bit(const BYTE* s, std::int32_t sw, BYTE* t, std::int32_t tw) { StretchFixed<2>(s, sw, t, tw); }
void StretchRow24Bit(const BYTE* s, std::int32_t sw, BYTE* t, std::int32_t tw) { StretchFixed<3>(s, sw, t, tw); }
void StretchRow32Bit(const BYTE* s, std::int32_t sw, BYTE* t, std::int32_t tw) { StretchFixed<4>(s, sw, t, tw); }
void StretchRow64Bit(const BYTE* s, std::int32_t sw, BYTE* t, std::int32_t tw) { StretchFixed<8>(s, sw, t, tw); }

void StretchRow555To24(const BYTE* source, std::int32_t sourceWidth, BYTE* target, std::int32_t targetWidth)
{
    StretchBytes(sourceWidth, targetWidth, [&](std::int32_t from, std::int32_t to) {
        Put555(Read16(source + 2 * std::int64_t(from)), target + 3 * std::int64_t(to));
    });
}

int StretchRow(const BYTE* source, std::int32_t sourceWidth, BYTE* target, std::int32_t targetWidth, int bits)
{
    switch (bits) {
    case 1: StretchRow1Bit(source, sourceWidth, target, targetWidth); return 1;
    case 4: StretchRow4Bit(source, sourceWidth, target, targetWidth); return 1;
    case 8: StretchRow8Bit(source, sourceWidth, target, targetWidth); return 1;
    case 16: StretchRow16Bit(source, sourceWidth, target, targetWidth); return 1;
    case 24: StretchRow24Bit(source, sourceWidth, target, targetWidth); return 1;
    case 32: StretchRow32Bit(source, sourceWidth, target, targetWidth); return 1;
    default: return 0;
    }
}
