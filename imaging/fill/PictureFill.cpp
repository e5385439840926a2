#include "imaging/fill/PictureFill.h"

#include "imaging/dib/DIB.h"
#include "imaging/parallel/ParallelRows.h"

#include <cstring>

namespace {

BYTE Red(COLORREF c) { return BYTE(c & 0xFF); }
BYTE Green(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
BYTE Blue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }

void Fill64(CDIB& dib, COLORREF colour, std::uint16_t alpha)
{
    const std::uint16_t pixel[4] = {std::uint16_t(Red(colour) << 8), std::uint16_t(Green(colour) << 8),
                                    std::uint16_t(Blue(colour) << 8), alpha};
    const std::int32_t width = dib.GetWidth();
    ForEachRowParallel(0, dib.GetHeight(), [&](int y) {
        BYTE* row = dib.GetRow(y);
        for (std::int32_t x = 0; x < width; ++x)
            std::memcpy(row + 8 * std::int64_t(x), pixel, 8);
    });
}

bool FillFirstRow(CDIB& dib, COLORREF colour, std::uint16_t alpha)
{
    BYTE* row = dib.GetRow(0);
    const std::int32_t width = dib.GetWidth();
    switch (dib.GetBitCount()) {
    case 8: std::memset(row, Red(colour), static_cast<std::size_t>(dib.GetStride())); return true;
    case 16: {
        const std::uint16_t word = std::uint16_t(Red(colour) << 8);
        for (std::int32_t x = 0; x < width; ++x)
            std::memcpy(row + 2 * std::int64_t(x), &word, 2);
        return true;
    }
    case 24:
    case 32: {
        const int step = dib.GetBitCount() / 8;
        const BYTE pixel[4] = {Blue(colour), Green(colour), Red(colour), BYTE(alpha >> 8)};
        for (std::int32_t x = 0; x < width; ++x)
            std::memcpy(row + std::int64_t(x) * step, pixel, step);
        return true;
    }
    default: return false;
    }
}

// A mask usable with the picture: none, or one of its size.
bool MaskFits(const CDIBPtr& mask, const CDIB& dib)
{
    return !mask.IsValid() || dib.SameSize(mask);
}

template <typename Row>
bool RectCopy(const CDIBPtr& source, const CDIBPtr& destination, const RECT& rect, Row copyPixel)
{
    if (!source.IsValid() || !destination.IsValid() || source->GetBitCount() != 24 ||
        destination->GetBitCount() != 24)
        return false;
    for (std::int32_t i = 0; i < rect.top - rect.bottom; ++i)
        for (std::int32_t j = 0; j < rect.right - rect.left; ++j)
            copyPixel(j, i);
    return true;
}

BYTE* PixelAt24(const CDIBPtr& dib, std::int64_t x, std::int64_t y)
{
    if (x < 0 || y < 0 || x >= dib->GetWidth() || y >= dib->GetHeight())
        return nullptr;
    return dib->GetRow(static_cast<std::int32_t>(y)) + 3 * x;
}

} // namespace

int FillDIB(const CDIBPtr& dib, COLORREF colour, std::uint16_t alpha)
{
    if (!dib.IsValid())
        return 0;
    CDIB& picture = *dib;
    if (picture.GetBitCount() == 64) {
        Fill64(picture, colour, alpha);
        return 1;
    }
    if (picture.IsBanded() || !picture.GetBits() || !FillFirstRow(picture, colour, alpha))
        return 0;
    const BYTE* first = picture.GetRow(0);
    for (std::int32_t y = 1; y < picture.GetHeight(); ++y)
        std::memcpy(picture.GetRow(y), first, static_cast<std::size_t>(picture.GetStride()));
    return 1;
}

bool CopyDIBPixels(const CDIBPtr& source, const CDIBPtr& destination)
{
    if (!source.IsValid() || !destination.IsValid() || source->GetPixelFormat() != destination->GetPixelFormat() ||
        !source->SameSize(destination))
        return false;
    // Strides differ between banded and contiguous pictures of one geometry,
    // so only the bytes of the pixels themselves are copied.
    const std::size_t bytes = static_cast<std::size_t>((std::int64_t(source->GetWidth()) * source->GetBitCount() + 7) / 8);
    const CDIB& from = *source;
    CDIB& to = *destination;
    ForEachRowParallel(0, from.GetHeight(), [&](int y) { std::memcpy(to.GetRow(y), from.GetRow(y), bytes); });
    return true;
}

int PasteRect24(const CDIBPtr& source, const CDIBPtr& destination, const RECT& rect)
{
    return RectCopy(source, destination, rect, [&](std::int32_t j, std::int32_t i) {
        const BYTE* from = PixelAt24(source, j, i);
        BYTE* to = PixelAt24(destination, std::int64_t(rect.left) + j, std::int64_t(rect.bottom) + i);
        if (from && to)
            std::memcpy(to, from, 3);
    }) ? 1 : 0;
}

int ExtractRect24(const CDIBPtr& source, const CDIBPtr& destination, const RECT& rect)
{
    return RectCopy(source, destination, rect, [&](std::int32_t j, std::int32_t i) {
        const BYTE* from = PixelAt24(source, std::int64_t(rect.left) + j, std::int64_t(rect.bottom) + i);
        BYTE* to = PixelAt24(destination, j, i);
        if (from && to)
            std::memcpy(to, from, 3);
    }) ? 1 : 0;
}

int AverageBrightness24(const CDIBPtr& dib, const CDIBPtr& mask)
{
    if (!dib.IsValid() || dib->GetBitCount() != 24 || !MaskFits(mask, *dib) ||
        (mask.IsValid() && mask->GetBitCount() != 8))
        return -1;
    std::int64_t sum = 0, count = 0;
    const std::int32_t width = dib->GetWidth();
    for (std::int32_t y = 0; y < dib->GetHeight(); ++y) {
        const BYTE* p = dib->GetRow(y);
        const BYTE* m = mask.IsValid() ? mask->GetRow(y) : nullptr;
        for (std::int32_t x = 0; x < width; ++x, p += 3)
            if (!m || m[x]) {
                sum += (p[0] + p[1] + p[2]) / 3;
                ++count;
            }
    }
    return count ? static_cast<int>(sum / count) : 0;
}

int AverageBrightness64(const CDIBPtr& dib, const CDIBPtr& mask)
{
    if (!dib.IsValid() || dib->GetBitCount() != 64 || !MaskFits(mask, *dib))
        return -1;
    const int maskBits = mask.IsValid() ? mask->GetBitCount() : 0;
    const CDIB& picture = *dib;
    const std::int32_t width = picture.GetWidth(), height = picture.GetHeight();
    std::int64_t sum = 0, count = 0;
#pragma omp parallel for schedule(static) reduction(+ : sum, count)
    for (std::int32_t y = 0; y < height; ++y) {
        const auto* p = reinterpret_cast<const std::uint16_t*>(picture.GetRow(y));
        const BYTE* m = maskBits == 8 || maskBits == 16 ? mask->GetRow(y) : nullptr;
        for (std::int32_t x = 0; x < width; ++x, p += 4) {
            if (m && (maskBits == 8 ? m[x] == 0 : reinterpret_cast<const std::uint16_t*>(m)[x] == 0))
                continue;
            sum += (p[0] + p[1] + p[2]) / 3;
            ++count;
        }
    }
    return count ? static_cast<int>(sum / count) : 0;
}
