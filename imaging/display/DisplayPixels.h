#pragma once
// The source side of the display scaler: a picture as row addresses plus its
// depth and colour table, and the pixel decoding every scaler shares. Output
// samples are always blue, green, red bytes. Depths read: 1, 4 and 8 bits with
// a colour table, 15/16 bits 5-5-5, 24 bits, and 64 bits (four 16-bit
// samples red, green, blue, alpha, of which the high bytes are used).

#include "platform/types/BitmapTypes.h"

#include <cstdint>
#include <vector>

class CDIB;

struct DisplaySource {
    std::int32_t width = 0;
    std::int32_t height = 0;
    int bits = 0;
    const RGBQUAD* table = nullptr; // 256 entries for 8 bits or fewer
    std::vector<const BYTE*> rows;  // storage row r at rows[r]

    // A packed picture: row r starts at bits + r × stride.
    static DisplaySource FromBits(const BITMAPINFOHEADER& header, const void* bits, const RGBQUAD* table);
    // Any bitmap, banded ones included.
    static DisplaySource FromDIB(const CDIB& dib);
};

// True for the depths listed above; palette depths also need a table.
bool CanDecodeForDisplay(const DisplaySource& source);

// Blue, green, red of pixel x of the row (x clamped to the picture width).
void FetchPixel(const DisplaySource& source, const BYTE* row, std::int32_t x, BYTE bgr[3]);
// Adds blue, green and red of `count` pixels from column x to the sums.
void SumPixels(const DisplaySource& source, const BYTE* row, std::int32_t x, std::int32_t count,
               std::uint32_t sums[3]);
// Bilinear value of a 24-bit picture at (x, y) with quarter-pixel precision;
// neighbours past the last column or row repeat the edge pixel.
void BilinearQuarter(const DisplaySource& source, double x, double y, BYTE bgr[3]);
