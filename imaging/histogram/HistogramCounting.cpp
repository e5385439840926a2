#include "imaging/histogram/HistogramCounting.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/parallel/RowProgress.h"

#include <algorithm>
#include <cstring>

namespace {

void Zero(std::int32_t* table, int bins)
{
    if (table)
        std::fill_n(table, bins, 0);
}

struct Tables {
    std::int32_t* red;
    std::int32_t* green;
    std::int32_t* blue;
    std::int32_t* luminance;

    void Count8(int r, int g, int b) const
    {
        if (red)
            ++red[r];
        if (green)
            ++green[g];
        if (blue)
            ++blue[b];
        if (luminance)
            ++luminance[Luminance8(r, g, b)];
    }
    void Count16(int r, int g, int b) const
    {
        if (red)
            ++red[r];
        if (green)
            ++green[g];
        if (blue)
            ++blue[b];
        if (luminance)
            ++luminance[Luminance16(r, g, b)];
    }
};

int PaletteIndex(const BYTE* row, std::int32_t x, int bits)
{
    switch (bits) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
    default: return row[x];
    }
}

void CountRow(const CDIB& dib, const BYTE* row, const Tables& t)
{
    const std::int32_t width = dib.GetWidth();
    const int bits = dib.GetBitCount();
    if (bits == 64) {
        const auto* p = reinterpret_cast<const std::uint16_t*>(row);
        for (std::int32_t x = 0; x < width; ++x, p += 4)
            t.Count16(p[0], p[1], p[2]);
    } else if (bits >= 24) {
        const int step = bits / 8;
        for (std::int32_t x = 0; x < width; ++x, row += step)
            t.Count8(row[2], row[1], row[0]);
    } else {
        const RGBQUAD* palette = dib.GetColorTable();
        const int last = static_cast<int>(dib.GetColorCount()) - 1;
        for (std::int32_t x = 0; x < width; ++x) {
            // An index past a short colour table counts as its last colour.
            const RGBQUAD& c = palette[std::min(PaletteIndex(row, x, bits), last)];
            t.Count8(c.rgbRed, c.rgbGreen, c.rgbBlue);
        }
    }
}

bool IsCountable(const CDIB& dib)
{
    const BITMAPINFO* info = dib.GetBitmapInfo();
    if (!info)
        return false;
    const DWORD compression = info->bmiHeader.biCompression;
    if (compression != BI_RGB && compression != BI_RGB16 && compression != BI_BGRA32)
        return false;
    switch (dib.GetBitCount()) {
    case 1: case 4: case 8: return dib.GetColorCount() > 0;
    case 24: case 32: case 64: return true;
    default: return false;
    }
}

} // namespace

int CountHistogram(const CDIBPtr& dib, std::int32_t* red, std::int32_t* green, std::int32_t* blue,
                   std::int32_t* luminance, ConvertCallback progress, void* context)
{
    if (!dib.IsValid() || !IsCountable(*dib))
        return 0;
    const CDIB& picture = *dib;
    const int bins = picture.GetBitCount() == 64 ? 65536 : 256;
    for (std::int32_t* table : {red, green, blue, luminance})
        Zero(table, bins);
    const Tables tables{red, green, blue, luminance};
    const std::int32_t height = picture.GetHeight();
    RowProgress report(progress, context, height);
    for (std::int32_t y = 0; y < height; ++y) {
        if (const BYTE* row = picture.GetRow(y))
            CountRow(picture, row, tables);
        if (!report.RowDone(y + 1))
            return 0;
    }
    return 1;
}

int CountGreyHistogram8(const CDIBPtr& dib, std::int32_t* table, ConvertCallback progress, void* context)
{
    if (!table || !dib.IsValid())
        return 0;
    const int format = dib->GetPixelFormat();
    if (format == PF_BGR24)
        return CountHistogram(dib, nullptr, nullptr, nullptr, table, progress, context);
    if (format != PF_GREY8)
        return 0;
    Zero(table, 256);
    const CDIB& picture = *dib;
    const std::int32_t width = picture.GetWidth(), height = picture.GetHeight();
    for (std::int32_t y = 0; y < height; ++y) {
        const BYTE* row = picture.GetRow(y);
        for (std::int32_t x = 0; row && x < width; ++x)
            ++table[row[x]];
        if (progress && progress(context, static_cast<int>(std::int64_t(y + 1) * 100 / height), 100) == 0)
            return 0;
    }
    return 1;
}

int CountGreyHistogram16(const CDIBPtr& dib, std::int32_t* table, ConvertCallback progress, void* context)
{
    if (!table || !dib.IsValid() || dib->GetBitCount() != 16 || !dib->IsGrey())
        return 0;
    Zero(table, 256);
    const CDIB& picture = *dib;
    const std::int32_t width = picture.GetWidth(), height = picture.GetHeight();
    for (std::int32_t y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint16_t*>(picture.GetRow(y));
        for (std::int32_t x = 0; row && x < width; ++x)
            ++table[row[x] >> 8];
        if (progress && progress(context, static_cast<int>(std::int64_t(y + 1) * 100 / height), 100) == 0)
            return 0;
    }
    return 1;
}
