#include "imaging/dib/PixelFormat.h"

#include <cstring>

std::uint32_t ColorTableSize(const BITMAPINFOHEADER& header)
{
    return DibColorEntries(header);
}

bool IsGreyColorTable(const BITMAPINFO* info)
{
    if (!info || info->bmiHeader.biBitCount > 8)
        return false;
    const RGBQUAD* table = info->bmiColors;
    for (std::uint32_t i = ColorTableSize(info->bmiHeader); i-- > 0;) {
        if (table[i].rgbRed != table[i].rgbGreen || table[i].rgbGreen != table[i].rgbBlue)
            return false;
    }
    return true;
}

int PixelFormatOfHeader(const BITMAPINFO* info)
{
    if (!info)
        return 0;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biCompression == BI_GREY16)
        return PF_GREY16;
    switch (h.biBitCount) {
    case 64: return PF_RGBA64;
    case 32: return PF_BGRA32;
    case 24: return PF_BGR24;
    case 16: return PF_RGB555;
    case 1:
    case 4:
    case 8: return (IsGreyColorTable(info) ? 0x40 : 0x80) | h.biBitCount;
    default: return 0;
    }
}

std::int64_t StandardStride(std::int64_t width, int bits)
{
    return DibRowBytes(width, bits);
}

std::int32_t AlignedStride32(std::int32_t width)
{
    return static_cast<std::int32_t>((std::int64_t(width) * 4 + 15) / 16 * 16);
}

bool IsSupportedBitCount(int bits)
{
    switch (bits) {
    case 1: case 4: case 8: case 16: case 24: case 32: case 48: case 64: return true;
    default: return false;
    }
}

bool IsValidGeometry(std::int64_t width, std::int64_t height, int bits)
{
    return width >= 1 && width <= kMaxPictureSide && height >= 1 && height <= kMaxPictureSide
        && IsSupportedBitCount(bits);
}

namespace {

bool IsKnownCompression(const BITMAPINFOHEADER& h)
{
    switch (h.biCompression) {
    case BI_RGB: return true;
    case BI_GREY16: return h.biBitCount == 16;
    case BI_RGB16: return h.biBitCount == 48 || h.biBitCount == 64;
    case BI_BGRA32: return h.biBitCount == 32;
    default: return false;
    }
}

} // namespace

std::optional<PackedDIBLayout> CheckPackedDIB(const BYTE* block, std::uint64_t length)
{
    PackedDIBLayout layout;
    if (!block || length < sizeof(BITMAPINFOHEADER))
        return std::nullopt;
    std::memcpy(&layout.header, block, sizeof layout.header);
    const BITMAPINFOHEADER& h = layout.header;
    const std::int64_t width = h.biWidth;
    const std::int64_t height = h.biHeight < 0 ? -std::int64_t(h.biHeight) : std::int64_t(h.biHeight);
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > length || h.biPlanes != 1
        || !IsValidGeometry(width, height, h.biBitCount) || !IsKnownCompression(h))
        return std::nullopt;
    if (h.biBitCount <= 8 && h.biClrUsed > (1u << h.biBitCount))
        return std::nullopt;
    if (h.biBitCount > 8 && h.biClrUsed > 256)
        return std::nullopt;

    // Deeper pictures may carry an optional table; it is skipped, not used.
    layout.tableEntries = h.biBitCount <= 8 ? ColorTableSize(h) : h.biClrUsed;
    const std::uint64_t entryBytes = h.biBitCount >= 48 ? 8 : 4;
    layout.tableOffset = h.biSize;
    layout.pixelOffset = layout.tableOffset + entryBytes * layout.tableEntries;
    layout.stride = StandardStride(width, h.biBitCount);
    const std::uint64_t pixelBytes = std::uint64_t(layout.stride) * std::uint64_t(height);
    if (layout.pixelOffset > length || pixelBytes > length - layout.pixelOffset)
        return std::nullopt;
    if (h.biBitCount > 8)
        layout.tableEntries = 0;
    return layout;
}
