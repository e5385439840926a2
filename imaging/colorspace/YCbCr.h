#pragma once
// Luma and chroma split and merge of pixel rows with the fixed-point BT.601
// full-range coefficients. 8-bit pixels are blue, green, red bytes, 16-bit
// pixels red, green, blue words; `step` is the distance between pixels in
// bytes or words (a fourth sample is skipped). Table objects are per thread.

#include "platform/types/WinTypes.h"

#include <array>
#include <cstdint>

class YCbCrEncodeTables {
public:
    YCbCrEncodeTables();

    std::array<std::int32_t, 256> redY, greenY, blueY, redCb, greenCb, blueCbRedCr, greenCr, blueCr;
};

class YCbCrDecodeTables {
public:
    YCbCrDecodeTables();

    std::array<std::int32_t, 256> crRed, cbBlue, crGreen, cbGreen;
    // Indexed by value + 256 for values -256..511.
    std::array<BYTE, 768> rangeLimit;
};

void ConvertRowToYCbCr(const YCbCrEncodeTables& t, const BYTE* source, BYTE* y, BYTE* cb, BYTE* cr, int count,
                       int step);
void ConvertRowToYCbCr16(const std::uint16_t* source, std::uint16_t* y, std::uint16_t* cb, std::uint16_t* cr,
                         int count, int step);
void ConvertRowFromYCbCr(const YCbCrDecodeTables& t, const BYTE* y, const BYTE* cb, const BYTE* cr, BYTE* target,
                         int count, int step);
// step at least 4: the fourth word is set to 0.
void ConvertRowFromYCbCr16(const std::uint16_t* y, const std::uint16_t* cb, const std::uint16_t* cr,
                           std::uint16_t* target, int count, int step);
