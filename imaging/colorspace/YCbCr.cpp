#include "imaging/colorspace/YCbCr.h"

#include <algorithm>

YCbCrEncodeTables::YCbCrEncodeTables()
{
    for (int i = 0; i < 256; ++i) {
        redY[i] = 4899 * i;
        greenY[i] = 9617 * i;
        blueY[i] = 1868 * i + 8192;
        redCb[i] = -2765 * i;
        greenCb[i] = -5427 * i;
        blueCbRedCr[i] = 8192 * i + 2097152 + 8191;
        greenCr[i] = -6860 * i;
        blueCr[i] = -1332 * i;
    }
}

YCbCrDecodeTables::YCbCrDecodeTables()
{
    for (int i = 0; i < 256; ++i) {
        const int c = i - 128;
        crRed[i] = (22970 * c + 8192) >> 14;
        cbBlue[i] = (29032 * c + 8192) >> 14;
        crGreen[i] = -11700 * c;
        cbGreen[i] = -5638 * c + 8192;
    }
    for (int i = 0; i < 768; ++i)
        rangeLimit[i] = BYTE(std::clamp(i - 256, 0, 255));
}

void ConvertRowToYCbCr(const YCbCrEncodeTables& t, const BYTE* source, BYTE* y, BYTE* cb, BYTE* cr, int count,
                       int step)
{
    for (int i = 0; i < count; ++i, source += step) {
        const int b = source[0], g = source[1], r = source[2];
        y[i] = BYTE((t.redY[r] + t.greenY[g] + t.blueY[b]) >> 14);
        cb[i] = BYTE((t.redCb[r] + t.greenCb[g] + t.blueCbRedCr[b]) >> 14);
        cr[i] = BYTE((t.blueCbRedCr[r] + t.greenCr[g] + t.blueCr[b]) >> 14);
    }
}

void ConvertRowToYCbCr16(const std::uint16_t* source, std::uint16_t* y, std::uint16_t* cb, std::uint16_t* cr,
                         int count, int step)
{
    for (int i = 0; i < count; ++i, source += step) {
        const std::int32_t r = source[0], g = source[1], b = source[2];
        y[i] = std::uint16_t((4899 * r + 9617 * g + 1868 * b + 8192) >> 14);
        cb[i] = std::uint16_t((8192 * b - 5427 * g - 2765 * r + 536879103) >> 14);
        cr[i] = std::uint16_t((8192 * r - 6860 * g - 1332 * b + 536879103) >> 14);
    }
}

void ConvertRowFromYCbCr(const YCbCrDecodeTables& t, const BYTE* y, const BYTE* cb, const BYTE* cr, BYTE* target,
                         int count, int step)
{
    const BYTE* limit = t.rangeLimit.data() + 256;
    for (int i = 0; i < count; ++i, target += step) {
        const int luma = y[i];
        target[2] = limit[luma + t.crRed[cr[i]]];
        target[1] = limit[luma + ((t.cbGreen[cb[i]] + t.crGreen[cr[i]]) >> 14)];
        target[0] = limit[luma + t.cbBlue[cb[i]]];
    }
}

void ConvertRowFromYCbCr16(const std::uint16_t* y, const std::uint16_t* cb, const std::uint16_t* cr,
                           std::uint16_t* target, int count, int step)
{
    auto clamp16 = [](std::int32_t v) { return std::uint16_t(std::clamp(v, 0, 65535)); };
    for (int i = 0; i < count; ++i, target += step) {
        const std::int32_t luma = y[i], b = cb[i] - 32768, r = cr[i] - 32768;
        target[0] = clamp16(luma + ((22970 * r + 8192) >> 14));
        target[1] = clamp16(luma + ((-5638 * b - 11700 * r + 8192) >> 14));
        target[2] = clamp16(luma + ((29032 * b + 8192) >> 14));
        target[3] = 0;
    }
}
