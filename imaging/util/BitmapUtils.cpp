#include "imaging/util/BitmapUtils.h"

#include "imaging/convert/DIBFormat.h"
#include "imaging/convert/PixelFormatCost.h"
#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/dib/PixelFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

std::int64_t PackedRowBytes(const CDIB& dib)
{
    return (std::int64_t(dib.GetWidth()) * dib.GetBitCount() + 7) / 8;
}

bool HasIdentityGreyTable(const CDIB& dib)
{
    if (dib.GetColorCount() != 256)
        return false;
    const RGBQUAD* table = dib.GetColorTable();
    for (int i = 0; i < 256; ++i) {
        if (table[i].rgbRed != i || table[i].rgbGreen != i || table[i].rgbBlue != i)
            return false;
    }
    return true;
}

void PutGrey(BYTE* bits, std::int32_t stride, std::int32_t height, std::int32_t width, std::int32_t x,
             std::int32_t y, int level)
{
    if (x < 0 || x >= width || y < 0 || y >= height)
        return;
    BYTE* pixel = bits + std::int64_t(y) * stride + std::int64_t(x) * 3;
    pixel[0] = pixel[1] = pixel[2] = static_cast<BYTE>(std::clamp(level, 0, 255));
}

// Brightness weight at position p of a line whose major-axis extent starts
// at `low` and is `length` long: 1 at the middle, 0.5 at the ends.
double FadeWeight(std::int32_t p, std::int32_t low, std::int32_t length)
{
    if (length == 0)
        return 1.0;
    const std::int32_t middle = length / 2 + low;
    return 1.0 - std::abs(middle - p) / static_cast<double>(length) ;
}

void DrawStraightFade(const std::int32_t* s, BYTE* bits, std::int32_t stride, std::int32_t height,
                      std::int32_t width)
{
    const bool vertical = s[0] == s[2];
    const std::int32_t a = vertical ? s[1] : s[0];
    const std::int32_t b = vertical ? s[3] : s[2];
    const std::int32_t low = std::min(a, b);
    const std::int32_t high = std::max(a, b);
    for (std::int32_t p = low; p < high; ++p) {
        const int level = static_cast<int>(FadeWeight(p, low, high - low) * 255);
        if (vertical)
            PutGrey(bits, stride, height, width, s[0], p, level);
        else
            PutGrey(bits, stride, height, width, p, s[1], level);
    }
}

// Anti-aliased walk along the major axis with the minor coordinate in 16.16
// fixed point; the two pixels straddling the exact position share the level.
void DrawSlopedFade(std::int32_t* s, bool xMajor, BYTE* bits, std::int32_t stride, std::int32_t height,
                    std::int32_t width)
{
    const int major0 = xMajor ? 0 : 1;
    const int minor0 = xMajor ? 1 : 0;
    if (s[major0 + 2] < s[major0]) {
        std::swap(s[0], s[2]);
        std::swap(s[1], s[3]);
    }
    const std::int32_t from = s[major0];
    const std::int32_t to = s[major0 + 2];
    const std::int32_t length = to - from;
    const std::int32_t slope = static_cast<std::int32_t>((std::int64_t(s[minor0 + 2] - s[minor0]) << 16) / length);
    std::int32_t minor = s[minor0] * 65536;
    for (std::int32_t p = from; p < to; ++p) {
        const std::int32_t whole = minor >> 16;
        const int fraction = (minor >> 8) & 0xFF;
        const double w = FadeWeight(p, from, length);
        const int near = static_cast<int>((255 - fraction) * (1.0 / 255) * 255 * w);
        const int far = static_cast<int>(fraction * (1.0 / 255) * 255 * w);
        if (xMajor) {
            PutGrey(bits, stride, height, width, p, whole, near);
            PutGrey(bits, stride, height, width, p, whole + 1, far);
        } else {
            PutGrey(bits, stride, height, width, whole, p, near);
            PutGrey(bits, stride, height, width, whole + 1, p, far);
        }
        minor += slope;
    }
}

} // namespace

bool AreDIBsEqual(const CDIBPtr& a, const CDIBPtr& b)
{
    if (!a.IsValid() || !b.IsValid())
        return false;
    if (a->GetWidth() != b->GetWidth() || a->GetHeight() != b->GetHeight())
        return false;
    // Rows of another bit count are shorter or longer: comparing a's row
    // length there would read past b's rows.
    if (a->GetBitCount() != b->GetBitCount())
        return false;
    const std::int64_t fullBytes = std::int64_t(a->GetWidth()) * a->GetBitCount() / 8;
    for (std::int32_t i = 0; i < a->GetHeight(); ++i) {
        const BYTE* ra = a->GetRow(i);
        const BYTE* rb = b->GetRow(i);
        if (!ra || !rb || std::memcmp(ra, rb, static_cast<std::size_t>(fullBytes)) != 0)
            return false;
    }
    return true;
}

COLORREF GetAverageColor(const CDIBPtr& dib)
{
    if (!dib.IsValid() || dib->GetPixelFormat() != PF_BGR24)
        return 0;
    const std::int32_t width = dib->GetWidth();
    std::uint64_t means[3] = {};
    for (std::int32_t i = 0; i < dib->GetHeight(); ++i) {
        const BYTE* row = dib->GetRow(i);
        std::uint64_t sums[3] = {};
        for (std::int32_t x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c)
                sums[c] += row[3 * x + c];
        }
        for (int c = 0; c < 3; ++c)
            means[c] += sums[c] / width;
    }
    const auto mean = [&](int c) { return static_cast<COLORREF>(means[c] / dib->GetHeight()); };
    return mean(2) | mean(1) << 8 | mean(0) << 16;
}

bool CopyDIBRows(const CDIBPtr& source, const CDIBPtr& destination, std::int32_t first, std::int32_t end,
                 std::int32_t from)
{
    if (!source.IsValid() || !destination.IsValid() || first < 0 || from < 0)
        return false;
    if (end > destination->GetHeight() || (end > first && from + (end - first) > source->GetHeight()))
        return false;
    if (first >= end)
        return true;
    if (source->GetStride() != destination->GetStride())
        return false;
    const std::int64_t bytes = std::min(PackedRowBytes(*source), PackedRowBytes(*destination));
    for (std::int32_t k = 0; k < end - first; ++k)
        std::memcpy(destination->GetRow(first + k), source->GetRow(from + k), static_cast<std::size_t>(bytes));
    return true;
}

bool PasteDIB24(const CDIBPtr& source, const CDIBPtr& destination, std::int32_t x, std::int32_t y)
{
    if (!source.IsValid() || !destination.IsValid() || destination->GetPixelFormat() != PF_BGR24)
        return false;
    const std::int32_t left = std::max(0, -x);
    const std::int32_t top = std::max(0, -y);
    const std::int32_t right = std::min(source->GetWidth(), destination->GetWidth() - x);
    const std::int32_t bottom = std::min(source->GetHeight(), destination->GetHeight() - y);
    if (left >= right || top >= bottom)
        return false;
    const bool direct = source->GetPixelFormat() == PF_BGR24;
    for (std::int32_t j = top; j < bottom; ++j) {
        BYTE* target = destination->GetRow(destination->GetHeight() - 1 - (y + j)) + std::int64_t(x + left) * 3;
        if (direct) {
            const BYTE* row = source->GetRow(source->GetHeight() - 1 - j) + std::int64_t(left) * 3;
            std::memcpy(target, row, std::size_t(right - left) * 3);
            continue;
        }
        for (std::int32_t i = left; i < right; ++i, target += 3)
            source->GetPixel(i, j, target);
    }
    return true;
}

bool NormalizePixelFormat(CDIBPtr& dib)
{
    if (!dib.IsValid())
        return false;
    static constexpr int kWorking[] = {PF_RGBA64, PF_BGR24, PF_GREY16, PF_GREY8};
    const int format = dib->GetPixelFormat();
    const int target = ChooseBestPixelFormat(format, kWorking);
    if (target < 0) {
        dib.Reset();
        return false;
    }
    if (target != PF_GREY8) {
        if (format != target)
            dib = ConvertDIBPixelFormat(dib, target);
        return dib.IsValid();
    }
    if (format == PF_GREY8 && HasIdentityGreyTable(*dib))
        return true;
    RGBQUAD ramp[256];
    for (int i = 0; i < 256; ++i)
        ramp[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    dib = ConvertDIBPixelFormat(dib, PF_GREY8, nullptr, nullptr, ramp, 256);
    return dib.IsValid();
}

CDIBPtr CreateCheckerboardDIB(std::int32_t n, BYTE a, BYTE b)
{
    auto factory = CDIBFactory::GetInstance();
    if (!factory || n <= 0)
        return {};
    CDIBPtr tile = factory->GetDIB(n, n, 24);
    if (!tile.IsValid())
        return {};
    const std::int32_t half = n / 2;
    for (std::int32_t r = 0; r < n; ++r) {
        BYTE* row = tile->GetRow(r);
        for (std::int32_t c = 0; c < n; ++c) {
            const BYTE level = (r < half) == (c < half) ? a : b;
            row[3 * c] = row[3 * c + 1] = row[3 * c + 2] = level;
        }
    }
    return ConvertDIBPixelFormat(tile, PF_BGRA32);
}

void DrawFadingLine(std::int32_t segment[4], BYTE* bits, std::int32_t stride, std::int32_t height,
                    std::int32_t width)
{
    if (!bits)
        return;
    if (segment[0] == segment[2] || segment[1] == segment[3]) {
        DrawStraightFade(segment, bits, stride, height, width);
        return;
    }
    const bool xMajor = std::abs(segment[2] - segment[0]) > std::abs(segment[3] - segment[1]);
    DrawSlopedFade(segment, xMajor, bits, stride, height, width);
}
