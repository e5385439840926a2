#include "core/gdi/DibHeader.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr DWORD kCoreHeaderSize = 12;
// Bigger pictures are not previews; refusing them keeps a damaged header from
// asking for gigabytes.
constexpr LONG kMaxSide = 32768;

template <class T>
T ReadAt(const void* base, std::size_t offset)
{
    T value;
    std::memcpy(&value, static_cast<const BYTE*>(base) + offset, sizeof value);
    return value;
}

DWORD ColoursForBits(WORD bits)
{
    switch (bits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

QRgb PaletteColour(const RGBQUAD* table, DWORD count, DWORD index)
{
    if (index >= count)
        return qRgb(0, 0, 0);
    return qRgb(table[index].rgbRed, table[index].rgbGreen, table[index].rgbBlue);
}

QRgb PixelAt(const BYTE* row, int x, WORD bits, const RGBQUAD* table, DWORD colours)
{
    switch (bits) {
    case 1: return PaletteColour(table, colours, (row[x / 8] >> (7 - x % 8)) & 1);
    case 4: return PaletteColour(table, colours, (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF);
    case 8: return PaletteColour(table, colours, row[x]);
    case 16: {
        const WORD v = static_cast<WORD>(row[2 * x] | (row[2 * x + 1] << 8));
        const auto five = [](int c) { return (c << 3) | (c >> 2); };
        return qRgb(five((v >> 10) & 31), five((v >> 5) & 31), five(v & 31));
    }
    case 24: return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    default: return qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
    }
}

} // namespace

DWORD DibColorTableSize(const void* header)
{
    if (header == nullptr)
        return 0;
    if (ReadAt<DWORD>(header, 0) == kCoreHeaderSize)
        return 3 * ColoursForBits(ReadAt<WORD>(header, 10));
    const DWORD used = ReadAt<DWORD>(header, offsetof(BITMAPINFOHEADER, biClrUsed));
    return 4 * (used != 0 ? used : ColoursForBits(ReadAt<WORD>(header, offsetof(BITMAPINFOHEADER, biBitCount))));
}

QImage DibToImage(const BITMAPINFO* info, const void* bits)
{
    if (info == nullptr || bits == nullptr)
        return {};
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const WORD bpp = h.biBitCount;
    const bool known = bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
    const LONG width = h.biWidth;
    const LONG height = std::labs(h.biHeight);
    if (!known || h.biCompression != BI_RGB || width <= 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return {};
    const std::size_t stride = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
    const DWORD colours = h.biClrUsed != 0 ? std::min<DWORD>(h.biClrUsed, 256) : ColoursForBits(bpp);
    const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + h.biSize);
    QImage image(width, height, QImage::Format_RGB32);
    for (LONG y = 0; y < height; ++y) {
        // Positive heights store the bottom row first.
        const LONG storageRow = h.biHeight > 0 ? height - 1 - y : y;
        const BYTE* row = static_cast<const BYTE*>(bits) + storageRow * stride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (LONG x = 0; x < width; ++x)
            out[x] = PixelAt(row, x, bpp, table, colours);
    }
    return image;
}
