#include "imaging/quantize/ColorCubeQuantizer.h"

#include "imaging/convert/RowConvert.h"
#include "imaging/dib/GammaTable.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr BYTE kMatrix0[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},   {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},    {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},   {63, 31, 55, 23, 61, 29, 53, 21}};
constexpr BYTE kMatrix2[8][8] = {
    {44, 28, 35, 19, 47, 31, 32, 16}, {4, 52, 11, 59, 7, 55, 8, 56},   {36, 20, 43, 27, 39, 23, 50, 24},
    {14, 62, 1, 49, 13, 61, 2, 50},   {46, 30, 33, 17, 45, 29, 34, 18}, {6, 54, 9, 57, 5, 53, 10, 58},
    {38, 22, 41, 26, 37, 21, 42, 26}, {12, 60, 3, 51, 15, 63, 0, 48}};

int Matrix(int which, int y, int x)
{
    switch (which) {
    case 0: return kMatrix0[y][x];
    case 1: return kMatrix0[(y + 5) % 8][x];
    default: return kMatrix2[y][x];
    }
}

std::uint16_t Pack555(int b, int g, int r)
{
    return static_cast<std::uint16_t>(((r >> 3) << 10) | ((g & 0xF8) << 2) | (b >> 3));
}

} // namespace

bool CColorCubeQuantizer::UsesCube() const
{
    return m_mode == 1 || m_mode == 2 || (m_mode == 0 && m_requested <= 256);
}

bool CColorCubeQuantizer::Init(std::int32_t colours, int mode, std::int32_t width, int sourceBits,
                               const RGBQUAD* colorTable)
{
    Destroy();
    const bool palette = sourceBits == 1 || sourceBits == 4 || sourceBits == 8;
    if (mode < 0 || mode > 4 || width < 1 || (!palette && sourceBits != 16 && sourceBits != 24)
        || (palette && !colorTable))
        return false;
    m_mode = mode;
    m_width = width;
    m_sourceBits = sourceBits;
    m_requested = colours;
    if (palette)
        m_table.assign(colorTable, colorTable + (1 << sourceBits));
    m_scratch.assign(static_cast<std::size_t>(width) * 3, 0);
    if (UsesCube()) {
        // Fewer than 8 colours cannot give every channel two levels.
        if (colours < 8 || colours > 256)
            return false;
        ChooseLevels(colours);
        BuildCube();
    }
    if (mode == 2)
        m_diffusion.Init(width);
    if (mode == 1 || mode == 3 || mode == 4)
        BuildDitherTables();
    return true;
}

void CColorCubeQuantizer::ChooseLevels(std::int32_t colours)
{
    if (colours == 240) {
        m_levels = {5, 8, 6};
    } else {
        int i = 1;
        while ((i + 1) * (i + 1) * (i + 1) <= colours)
            ++i;
        m_levels = {i, i, i};
        int product = i * i * i;
        for (int channel : {1, 2, 0}) {
            const int grown = product / m_levels[channel] * (m_levels[channel] + 1);
            if (grown > colours)
                break;
            ++m_levels[channel];
            product = grown;
        }
    }
    m_colorCount = m_levels[0] * m_levels[1] * m_levels[2];
}

void CColorCubeQuantizer::BuildCube()
{
    const int blocks[3] = {m_levels[2] * m_levels[1], m_levels[2], 1};
    for (int c = 0; c < 3; ++c) {
        const int steps = m_levels[c] - 1;
        for (int k = 0; k < m_colorCount; ++k) {
            const int level = (k / blocks[c]) % m_levels[c];
            m_colorMap[c][k] = static_cast<BYTE>((level * 255 + steps / 2) / steps);
        }
        int level = 0;
        for (int v = 0; v < 256; ++v) {
            while (v > ((2 * level + 1) * 255 + steps) / (2 * steps))
                ++level;
            m_colorIndex[c][v + 255] = level * blocks[c];
        }
        std::fill_n(m_colorIndex[c].begin(), 255, m_colorIndex[c][255]);
        std::fill(m_colorIndex[c].begin() + 511, m_colorIndex[c].end(), m_colorIndex[c][510]);
    }
}

void CColorCubeQuantizer::BuildDitherTables()
{
    m_dither.assign(8 * 8 * 3 * 256, 0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            for (int c = 0; c < 3; ++c) {
                BYTE* entry = &m_dither[((y * 8 + x) * 3 + c) * 256];
                // Ordered dither to the cube uses matrix c for channel c; the
                // 5-bit modes use matrix 0 for red and 2 for blue.
                const int m = Matrix(m_mode == 1 ? c : 2 - c, y, x);
                for (int v = 0; v < 256; ++v) {
                    if (m_mode == 1) {
                        const int d = (16575 - 510 * m) / (130 * (m_levels[c] - 1));
                        entry[v] = static_cast<BYTE>(Index(c, v + d));
                    } else {
                        const int level = (v & 7) * 63 > (m - 1) * 7 ? (v >> 3) + 1 : v >> 3;
                        entry[v] = static_cast<BYTE>(std::min(level << 3, 255));
                    }
                }
            }
        }
    }
}

void CColorCubeQuantizer::WidenRow(const BYTE* source, std::int32_t first, std::int32_t last)
{
    const std::int32_t count = last + 1;
    switch (m_sourceBits) {
    case 1: ConvertRowPalette1ToBGR(source, m_scratch.data(), count, m_table.data()); break;
    case 4: ConvertRowPalette4ToBGR(source, m_scratch.data(), count, m_table.data()); break;
    case 8: ConvertRowPalette8ToBGR(source, m_scratch.data(), count, m_table.data()); break;
    case 16: ConvertRow555ToBGR(source + 2 * first, m_scratch.data() + 3 * first, count - first); break;
    default: std::memcpy(m_scratch.data() + 3 * first, source + 3 * first, 3 * std::size_t(count - first)); break;
    }
}

void CColorCubeQuantizer::QuantizeRow(const BYTE* source, BYTE* target, std::int32_t row, std::int32_t first,
                                      std::int32_t last)
{
    if (m_width == 0)
        return;
    if (last < 0 || last >= m_width)
        last = m_width - 1;
    if (m_mode == 2 || (m_mode == 0 && UsesCube()))
        first = 0, last = m_width - 1; // whole rows only: diffusion state runs along the row
    if (first < 0 || first > last)
        return;
    WidenRow(source, first, last);
    const BYTE* bgr = m_scratch.data();

    if (m_mode == 2) {
        m_diffusion.Row(bgr, target, row % 2 != 0, [](int sum) { return sum; }, [this](int* v) {
            const int index = Index(0, v[0]) + Index(1, v[1]) + Index(2, v[2]);
            for (int c = 0; c < 3; ++c)
                v[c] = m_colorMap[c][index];
            return index;
        });
        return;
    }
    const int cellRow = (m_mode == 1 ? row : row + 1) % 8;
    for (std::int32_t x = first; x <= last; ++x) {
        const BYTE* p = bgr + 3 * x;
        const BYTE* cell = m_dither.empty() ? nullptr : &m_dither[(cellRow * 8 + x % 8) * 3 * 256];
        if (m_mode == 0 && UsesCube()) {
            target[x] = static_cast<BYTE>(Index(0, p[0]) + Index(1, p[1]) + Index(2, p[2]));
        } else if (m_mode == 0) {
            const std::uint16_t w = Pack555(p[0], p[1], p[2]);
            std::memcpy(target + 2 * x, &w, 2);
        } else if (m_mode == 1) {
            target[x] = static_cast<BYTE>(cell[p[0]] + cell[256 + p[1]] + cell[512 + p[2]]);
        } else {
            const int b = cell[p[0]], g = cell[256 + p[1]], r = cell[512 + p[2]];
            if (m_mode == 3) {
                const std::uint16_t w = Pack555(b, g, r);
                std::memcpy(target + 2 * x, &w, 2);
            } else {
                target[3 * x] = static_cast<BYTE>(b);
                target[3 * x + 1] = static_cast<BYTE>(g);
                target[3 * x + 2] = static_cast<BYTE>(r);
            }
        }
    }
}

std::int32_t CColorCubeQuantizer::GetPalette(RGBQUAD* palette) const
{
    for (std::int32_t k = 0; k < m_colorCount; ++k)
        palette[k] = RGBQUAD{m_colorMap[0][k], m_colorMap[1][k], m_colorMap[2][k], 0};
    return m_colorCount;
}

void CColorCubeQuantizer::Destroy()
{
    m_dither.clear();
    m_diffusion.Init(0);
    m_colorCount = 0;
    m_width = 0;
}

std::vector<PALETTEENTRY> CreateColorCubePalette(double gamma)
{
    CColorCubeQuantizer cube;
    const RGBQUAD none[1] = {};
    cube.Init(240, 0, 1, 24, none);
    std::vector<RGBQUAD> colours(240);
    cube.GetPalette(colours.data());
    GammaTable mapping;
    mapping.SetGamma(gamma);
    std::vector<PALETTEENTRY> palette;
    for (const RGBQUAD& q : colours)
        palette.push_back(PALETTEENTRY{mapping.Map8(q.rgbRed), mapping.Map8(q.rgbGreen), mapping.Map8(q.rgbBlue), 0});
    return palette;
}
