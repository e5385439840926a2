#pragma once
// Adaptive palette for 24-bit pictures: pass 1 counts colours into a coarse
// 32 x 64 x 32 histogram and splits colour space by the median-cut rule;
// pass 2 maps pixels to the nearest palette colour through an inverse map that
// is filled lazily, 4 x 8 x 4 cells at a time. Distances weigh blue 1,
// green 3 and red 2.

#include "imaging/quantize/ErrorDiffusion.h"
#include "imaging/quantize/ErrorLimitTable.h"
#include "platform/types/BitmapTypes.h"

#include <array>
#include <cstdint>
#include <vector>

class CMedianCutQuantizer {
public:
    // Colour count 1 to 256; palette as blue, green, red triples or null.
    bool Init(std::int32_t colours, bool dither, std::int32_t width, const BYTE* palette = nullptr);
    void CountRow(const BYTE* row);
    void FinishCounting();
    void SetPalette(const RGBQUAD* entries);
    std::int32_t GetPalette(RGBQUAD* entries) const;
    std::int32_t GetColorCount() const { return m_colorCount; }
    // Maps one 24-bit row to indexes; with dithering the rows alternate direction.
    void MapRow(const BYTE* source, BYTE* target, std::int32_t width);
    void Destroy();

private:
    struct Box {
        int min[3];
        int max[3];
        std::int64_t volume;
        std::int64_t colorCount;
    };

    std::uint16_t& Cell(int c0, int c1, int c2) { return m_histogram[(c0 * 64 + c1) * 32 + c2]; }
    void SelectColors(std::int32_t desired);
    void UpdateBox(Box& box);
    void MedianCut(std::vector<Box>& boxes, std::int32_t desired);
    void BoxColor(const Box& box, int index);
    int Lookup(int blue, int green, int red);
    void FillInverseMapBox(int c0, int c1, int c2);

    std::array<std::array<BYTE, 256>, 3> m_colorMap{};
    std::int32_t m_colorCount = 0;
    std::int32_t m_width = 0;
    bool m_dither = false;
    bool m_rightToLeft = false;
    std::vector<std::uint16_t> m_histogram;
    ErrorLimitTable m_errorLimit{};
    ErrorDiffusion m_diffusion;
};
