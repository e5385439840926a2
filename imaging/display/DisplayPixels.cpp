#include "imaging/display/DisplayPixels.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/PixelFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

DisplaySource DisplaySource::FromBits(const BITMAPINFOHEADER& header, const void* bits, const RGBQUAD* table)
{
    DisplaySource source;
    source.width = header.biWidth;
    source.height = std::abs(header.biHeight);
    source.bits = header.biBitCount;
    source.table = table;
    const std::int64_t stride = StandardStride(source.width, source.bits);
    source.rows.resize(std::size_t(source.height));
    for (std::int32_t r = 0; r < source.height; ++r)
        source.rows[std::size_t(r)] = static_cast<const BYTE*>(bits) + r * stride;
    return source;
}

DisplaySource DisplaySource::FromDIB(const CDIB& dib)
{
    DisplaySource source;
    source.width = dib.GetWidth();
    source.height = dib.GetHeight();
    source.bits = dib.GetBitCount();
    source.table = source.bits <= 8 ? dib.GetColorTable() : nullptr;
    source.rows.resize(std::size_t(source.height));
    for (std::int32_t r = 0; r < source.height; ++r)
        source.rows[std::size_t(r)] = dib.GetRow(r);
    return source;
}

bool CanDecodeForDisplay(const DisplaySource& source)
{
    switch (source.bits) {
    case 1:
    case 4:
    case 8:
        return source.table != nullptr;
    case 15:
    case 16:
    case 24:
    case 64:
        return true;
    default:
        return false;
    }
}

namespace {

void FromQuad(const RGBQUAD& q, BYTE bgr[3])
{
    bgr[0] = q.rgbBlue;
    bgr[1] = q.rgbGreen;
    bgr[2] = q.rgbRed;
}

} // namespace

void FetchPixel(const DisplaySource& source, const BYTE* row, std::int32_t x, BYTE bgr[3])
{
    x = std::clamp(x, 0, source.width - 1);
    switch (source.bits) {
    case 1:
        FromQuad(source.table[(row[x >> 3] >> (7 - (x & 7))) & 1], bgr);
        return;
    case 4:
        FromQuad(source.table[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15], bgr);
        return;
    case 8:
        FromQuad(source.table[row[x]], bgr);
        return;
    case 15:
    case 16: {
        const unsigned v = row[2 * x] | (row[2 * x + 1] << 8);
        bgr[0] = BYTE((v << 3) & 0xF8);
        bgr[1] = BYTE((v >> 2) & 0xF8);
        bgr[2] = BYTE((v >> 7) & 0xF8);
        return;
    }
    case 24:
        std::copy_n(row + 3 * std::int64_t(x), 3, bgr);
        return;
    case 64: {
        const BYTE* p = row + 8 * std::int64_t(x);
        bgr[0] = p[5];
        bgr[1] = p[3];
        bgr[2] = p[1];
        return;
    }
    default:
        bgr[0] = bgr[1] = bgr[2] = 0;
    }
}

void SumPixels(const DisplaySource& source, const BYTE* row, std::int32_t x, std::int32_t count,
               std::uint32_t sums[3])
{
    if (source.bits == 24 && x + count <= source.width) {
        // The common case runs without per-pixel calls.
        const BYTE* p = row + 3 * std::int64_t(x);
        for (std::int32_t i = 0; i < count; ++i, p += 3) {
            sums[0] += p[0];
            sums[1] += p[1];
            sums[2] += p[2];
        }
        return;
    }
    BYTE bgr[3];
    for (std::int32_t i = 0; i < count; ++i) {
        FetchPixel(source, row, x + i, bgr);
        sums[0] += bgr[0];
        sums[1] += bgr[1];
        sums[2] += bgr[2];
    }
}

void BilinearQuarter(const DisplaySource& source, double x, double y, BYTE bgr[3])
{
    const auto cx = static_cast<std::int32_t>(std::floor(x));
    const auto cy = static_cast<std::int32_t>(std::floor(y));
    const int qx = static_cast<int>(4 * (x - cx));
    const int qy = static_cast<int>(4 * (y - cy));
    const std::int32_t col = std::clamp(cx, 0, source.width - 1);
    const std::int32_t row = std::clamp(cy, 0, source.height - 1);
    const std::int32_t nextCol = std::min(col + 1, source.width - 1);
    const std::int32_t nextRow = std::min(row + 1, source.height - 1);
    const BYTE* p00 = source.rows[std::size_t(row)] + 3 * std::int64_t(col);
    const BYTE* p01 = source.rows[std::size_t(row)] + 3 * std::int64_t(nextCol);
    const BYTE* p10 = source.rows[std::size_t(nextRow)] + 3 * std::int64_t(col);
    const BYTE* p11 = source.rows[std::size_t(nextRow)] + 3 * std::int64_t(nextCol);
    const int w00 = (4 - qx) * (4 - qy), w01 = qx * (4 - qy), w10 = (4 - qx) * qy, w11 = qx * qy;
    for (int c = 0; c < 3; ++c)
        bgr[c] = BYTE((p00[c] * w00 + p01[c] * w01 + p10[c] * w10 + p11[c] * w11) / 16);
}
