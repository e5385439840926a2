#include "imaging/quantize/ColorCubeQuantizer.h"
#include "imaging/quantize/ErrorLimitTable.h"
#include "imaging/quantize/MedianCutQuantizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

Bytes Flat(int width, BYTE b, BYTE g, BYTE r)
{
    Bytes row;
    for (int x = 0; x < width; ++x)
        row.insert(row.end(), {b, g, r});
    return row;
}

Bytes Reversed(const Bytes& bgr)
{
    Bytes out(bgr.size());
    const std::size_t n = bgr.size() / 3;
    for (std::size_t x = 0; x < n; ++x)
        std::memcpy(&out[3 * (n - 1 - x)], &bgr[3 * x], 3);
    return out;
}

struct LevelCase {
    int colours;
    std::array<int, 3> levels;
    int count;
};

class ColorCubeLevels : public testing::TestWithParam<LevelCase> {};

TEST_P(ColorCubeLevels, GrowGreenThenRedThenBlue)
{
    CColorCubeQuantizer cube;
    ASSERT_TRUE(cube.Init(GetParam().colours, 0, 4, 24, nullptr));
    EXPECT_EQ(cube.GetLevels(), GetParam().levels);
    EXPECT_EQ(cube.GetColorCount(), GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(Counts, ColorCubeLevels,
                         testing::Values(LevelCase{240, {5, 8, 6}, 240}, LevelCase{256, {6, 7, 6}, 252},
                                         LevelCase{16, {2, 3, 2}, 12}, LevelCase{8, {2, 2, 2}, 8}));

TEST(ColorCube, RefusesCountsWithoutTwoLevelsPerChannel)
{
    CColorCubeQuantizer cube;
    for (int colours : {0, 2, 7})
        EXPECT_FALSE(cube.Init(colours, 1, 4, 24, nullptr)) << colours;
    EXPECT_FALSE(cube.Init(16, 5, 4, 24, nullptr));
    EXPECT_FALSE(cube.Init(16, 1, 4, 8, nullptr)); // palette source without its table
}

TEST(ColorCube, DisplayPaletteSpansTheCube)
{
    CColorCubeQuantizer cube;
    ASSERT_TRUE(cube.Init(240, 0, 1, 24, nullptr));
    RGBQUAD palette[256];
    ASSERT_EQ(cube.GetPalette(palette), 240);
    EXPECT_EQ(palette[0].rgbRed + palette[0].rgbGreen + palette[0].rgbBlue, 0);
    EXPECT_EQ(palette[239].rgbRed + palette[239].rgbGreen + palette[239].rgbBlue, 765);
    EXPECT_EQ(palette[1].rgbRed, 51);
    EXPECT_EQ(palette[1].rgbBlue, 0);

    const auto display = CreateColorCubePalette(2.0);
    ASSERT_EQ(display.size(), 240u);
    EXPECT_EQ(display[1].peRed, 114); // 255 * (51/255)^(1/2)
    EXPECT_EQ(CreateColorCubePalette(1.0)[1].peRed, 51);
}

TEST(ColorCube, ManyColoursTruncateToFiveFiveFive)
{
    CColorCubeQuantizer cube;
    ASSERT_TRUE(cube.Init(65536, 0, 2, 24, nullptr));
    const Bytes row = {7, 7, 7, 255, 255, 255};
    std::uint16_t out[2];
    cube.QuantizeRow(row.data(), reinterpret_cast<BYTE*>(out), 0);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0x7FFF);
}

TEST(ColorCube, OrderedDitherMixesNeighbouringLevels)
{
    CColorCubeQuantizer cube;
    ASSERT_TRUE(cube.Init(8, 1, 8, 24, nullptr));
    const Bytes row = Flat(8, 128, 128, 128);
    std::vector<int> seen;
    for (int y = 0; y < 8; ++y) {
        BYTE out[8];
        cube.QuantizeRow(row.data(), out, y);
        seen.insert(seen.end(), out, out + 8);
    }
    // Each channel dithers with its own matrix: about half of the cells of
    // every channel take the upper level (index = blue * 4 + green * 2 + red).
    for (int bit : {1, 2, 4}) {
        const auto upper = std::count_if(seen.begin(), seen.end(), [bit](int i) { return (i & bit) != 0; });
        EXPECT_NEAR(upper, 32, 4) << bit;
    }
}

TEST(ColorCube, FiveBitDitherStaysWithinOneStep)
{
    for (int mode : {3, 4}) {
        CColorCubeQuantizer cube;
        ASSERT_TRUE(cube.Init(32768, mode, 8, 24, nullptr));
        const Bytes row = Flat(8, 100, 13, 250);
        BYTE out[24];
        cube.QuantizeRow(row.data(), out, 0);
        for (int x = 0; x < 8; ++x) {
            int b, r;
            if (mode == 3) {
                std::uint16_t w;
                std::memcpy(&w, out + 2 * x, 2);
                b = (w & 31) << 3, r = ((w >> 10) & 31) << 3;
            } else {
                b = out[3 * x], r = out[3 * x + 2];
            }
            EXPECT_NEAR(b, 100, 8);
            EXPECT_NEAR(r, 250, 8);
        }
    }
}

TEST(ColorCube, ErrorDiffusionKeepsTheMeanAndRunsOddRowsBackwards)
{
    constexpr int kWidth = 64;
    CColorCubeQuantizer cube;
    ASSERT_TRUE(cube.Init(8, 2, kWidth, 24, nullptr));
    const Bytes grey = Flat(kWidth, 90, 90, 90);
    long total = 0;
    for (int y = 0; y < 64; ++y) {
        BYTE out[kWidth];
        cube.QuantizeRow(grey.data(), out, y);
        for (BYTE index : out)
            total += index == 7 ? 255 : 0;
    }
    // Error weights that add up to one keep the average brightness.
    EXPECT_NEAR(total / double(64 * kWidth), 90.0, 2.0);

    Bytes ramp;
    for (int x = 0; x < 16; ++x)
        ramp.insert(ramp.end(), {BYTE(x * 16), BYTE(x * 16), BYTE(x * 16)});
    CColorCubeQuantizer second, first;
    ASSERT_TRUE(second.Init(8, 2, 16, 24, nullptr));
    ASSERT_TRUE(first.Init(8, 2, 16, 24, nullptr));
    const Bytes black = Flat(16, 0, 0, 0);
    BYTE ignored[16], backwards[16], forwards[16];
    second.QuantizeRow(black.data(), ignored, 0);
    second.QuantizeRow(ramp.data(), backwards, 1);
    const Bytes mirrored = Reversed(ramp);
    first.QuantizeRow(mirrored.data(), forwards, 0);
    std::reverse(forwards, forwards + 16);
    EXPECT_EQ(Bytes(backwards, backwards + 16), Bytes(forwards, forwards + 16));
}

TEST(ErrorLimit, PassesSmallHalvesMiddleCapsLarge)
{
    ErrorLimitTable table;
    BuildErrorLimitTable(table);
    const std::pair<int, int> cases[] = {{0, 0}, {15, 15}, {-15, -15}, {16, 16}, {17, 16}, {47, 31},
                                         {-47, -31}, {48, 32}, {255, 32}, {-255, -32}};
    for (auto [error, limited] : cases)
        EXPECT_EQ(table[error + 255], limited) << error;
}

TEST(MedianCut, TwoFlatColoursBecomeTheirCellCentres)
{
    CMedianCutQuantizer quantizer;
    ASSERT_TRUE(quantizer.Init(2, false, 8));
    Bytes row = Flat(4, 10, 20, 30);
    const Bytes other = Flat(4, 200, 100, 50);
    row.insert(row.end(), other.begin(), other.end());
    quantizer.CountRow(row.data());
    quantizer.FinishCounting();
    RGBQUAD palette[2];
    ASSERT_EQ(quantizer.GetPalette(palette), 2);
    std::vector<std::array<int, 3>> colours = {{palette[0].rgbBlue, palette[0].rgbGreen, palette[0].rgbRed},
                                               {palette[1].rgbBlue, palette[1].rgbGreen, palette[1].rgbRed}};
    std::sort(colours.begin(), colours.end());
    EXPECT_EQ(colours[0], (std::array<int, 3>{12, 22, 28}));
    EXPECT_EQ(colours[1], (std::array<int, 3>{204, 102, 52}));

    BYTE indexes[8];
    quantizer.MapRow(row.data(), indexes, 8);
    EXPECT_EQ(indexes[0], indexes[3]);
    EXPECT_NE(indexes[0], indexes[4]);
}

TEST(MedianCut, CellCountsSaturate)
{
    constexpr int kMany = 200000;
    CMedianCutQuantizer quantizer;
    ASSERT_TRUE(quantizer.Init(1, false, kMany + 65535));
    Bytes row = Flat(kMany, 0, 0, 0);
    const Bytes other = Flat(65535, 8, 0, 0);
    row.insert(row.end(), other.begin(), other.end());
    quantizer.CountRow(row.data());
    quantizer.FinishCounting();
    RGBQUAD palette[1];
    quantizer.GetPalette(palette);
    EXPECT_EQ(palette[0].rgbBlue, 8); // both cells weigh 65535
}

TEST(MedianCut, EqualDistancesGoToTheLowerIndex)
{
    for (bool swapped : {false, true}) {
        CMedianCutQuantizer quantizer;
        ASSERT_TRUE(quantizer.Init(2, false, 1));
        RGBQUAD palette[2] = {{4, 0, 0, 0}, {20, 0, 0, 0}};
        if (swapped)
            std::swap(palette[0], palette[1]);
        quantizer.SetPalette(palette);
        const BYTE pixel[3] = {9, 0, 0}; // cell centre 12, 8 away from both
        BYTE index = 9;
        quantizer.MapRow(pixel, &index, 1);
        EXPECT_EQ(index, 0);
    }
}

TEST(MedianCut, DiffusedRowsAlternateDirection)
{
    const RGBQUAD palette[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    Bytes ramp;
    for (int x = 0; x < 16; ++x)
        ramp.insert(ramp.end(), {BYTE(60 + x * 8), BYTE(60 + x * 8), BYTE(60 + x * 8)});
    CMedianCutQuantizer second, first;
    for (auto* q : {&second, &first}) {
        ASSERT_TRUE(q->Init(2, true, 16));
        q->SetPalette(palette);
    }
    const Bytes black = Flat(16, 0, 0, 0);
    BYTE ignored[16], backwards[16], forwards[16];
    second.MapRow(black.data(), ignored, 16);
    second.MapRow(ramp.data(), backwards, 16);
    const Bytes mirrored = Reversed(ramp);
    first.MapRow(mirrored.data(), forwards, 16);
    std::reverse(forwards, forwards + 16);
    EXPECT_EQ(Bytes(backwards, backwards + 16), Bytes(forwards, forwards + 16));
}

TEST(MedianCut, NothingCountedStillGivesAColour)
{
    CMedianCutQuantizer quantizer;
    ASSERT_TRUE(quantizer.Init(16, true, 4));
    quantizer.FinishCounting();
    EXPECT_EQ(quantizer.GetColorCount(), 1);
    const Bytes row = Flat(4, 1, 2, 3);
    BYTE out[4];
    quantizer.MapRow(row.data(), out, 4);
    EXPECT_EQ(out[3], 0);
}

} // namespace
