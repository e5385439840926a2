#pragma once
// Bitmap structures as they lie in files, on the clipboard and in swap files.
// They are byte images of those records, so they are packed and their sizes are
// fixed; read them from foreign memory with memcpy, never through a cast.

#include "platform/types/WinTypes.h"

#pragma pack(push, 1)

struct BITMAPFILEHEADER {
    WORD bfType = 0;
    DWORD bfSize = 0;
    WORD bfReserved1 = 0;
    WORD bfReserved2 = 0;
    DWORD bfOffBits = 0;
};

struct BITMAPINFOHEADER {
    DWORD biSize = 0;
    LONG biWidth = 0;
    LONG biHeight = 0;
    WORD biPlanes = 0;
    WORD biBitCount = 0;
    DWORD biCompression = 0;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};

struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};

// A header followed by its colour table; the table really has as many entries
// as the header says, the one declared here only names where it starts.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

// One colour of a logical palette: red first, unlike RGBQUAD.
struct PALETTEENTRY {
    BYTE peRed = 0;
    BYTE peGreen = 0;
    BYTE peBlue = 0;
    BYTE peFlags = 0;
};

#pragma pack(pop)

inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_RLE8 = 1;
inline constexpr DWORD BI_RLE4 = 2;
inline constexpr DWORD BI_BITFIELDS = 3;
inline constexpr DWORD BI_JPEG = 4;
inline constexpr DWORD BI_PNG = 5;

// Bytes per row of an uncompressed DIB: whole 32-bit words. 64-bit arithmetic,
// so that no header from outside can overflow it.
inline constexpr std::int64_t DibRowBytes(std::int64_t width, int bits)
{
    return (width * bits + 31) / 32 * 4;
}

// Colour-table entries a header announces: biClrUsed capped at 256, else
// 2^bits for up to 8 bits, else none.
inline constexpr DWORD DibColorEntries(const BITMAPINFOHEADER& header)
{
    if (header.biClrUsed != 0)
        return header.biClrUsed > 256 ? 256 : header.biClrUsed;
    return header.biBitCount <= 8 ? 1u << header.biBitCount : 0;
}

static_assert(sizeof(BITMAPFILEHEADER) == 14, "file header is 14 bytes on disk");
static_assert(sizeof(BITMAPINFOHEADER) == 40, "info header is 40 bytes on disk");
static_assert(sizeof(RGBQUAD) == 4 && sizeof(PALETTEENTRY) == 4, "colour entries are 4 bytes");
static_assert(sizeof(BITMAPINFO) == 44, "header plus first colour entry");
