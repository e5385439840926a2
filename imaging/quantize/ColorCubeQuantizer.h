#pragma once
// Reduces rows to a fixed colour cube (8-bit indexes) or to 5 bits per
// channel, without dithering, with ordered 8 x 8 dithering or with error
// diffusion. Any source depth the bitmaps use (1, 4, 8 with a colour table,
// 5-5-5, 24) is accepted in every mode: rows are widened to 24 bits first.
//
// Modes: 0 nearest level (index; 5-5-5 truncation above 256 colours),
// 1 ordered dither to the cube, 2 error diffusion (serpentine),
// 3 ordered dither to 5-5-5 words, 4 ordered dither to 24-bit pixels holding
// 5 significant bits.

#include "imaging/quantize/ErrorDiffusion.h"
#include "platform/types/BitmapTypes.h"

#include <array>
#include <cstdint>
#include <vector>

class CColorCubeQuantizer {
public:
    // False (nothing usable) for a colour count below 8 where a cube is needed,
    // a mode outside 0-4, an unknown source depth or a palette source without
    // its table.
    bool Init(std::int32_t colours, int mode, std::int32_t width, int sourceBits, const RGBQUAD* colorTable);
    // Quantises storage row `row` from column first to last (-1: the last column).
    void QuantizeRow(const BYTE* source, BYTE* target, std::int32_t row, std::int32_t first = 0,
                     std::int32_t last = -1);
    std::int32_t GetPalette(RGBQUAD* palette) const;
    std::int32_t GetColorCount() const { return m_colorCount; }
    const std::array<int, 3>& GetLevels() const { return m_levels; }
    void Destroy();

private:
    bool UsesCube() const;
    void ChooseLevels(std::int32_t colours);
    void BuildCube();
    void BuildDitherTables();
    void WidenRow(const BYTE* source, std::int32_t first, std::int32_t last);
    int Index(int channel, int value) const { return m_colorIndex[channel][value + 255]; }

    int m_mode = 0;
    std::int32_t m_width = 0;
    int m_sourceBits = 24;
    std::int32_t m_requested = 0;
    std::int32_t m_colorCount = 0;
    std::array<int, 3> m_levels{};
    std::array<std::array<BYTE, 256>, 3> m_colorMap{};
    std::array<std::array<int, 766>, 3> m_colorIndex{};
    std::vector<RGBQUAD> m_table;
    std::vector<BYTE> m_dither; // [8][8][3][256]
    std::vector<BYTE> m_scratch;
    ErrorDiffusion m_diffusion;
};

// The 240-colour cube (5 blue, 8 green, 6 red levels) as palette entries,
// each channel mapped through the given display gamma.
std::vector<PALETTEENTRY> CreateColorCubePalette(double gamma);
