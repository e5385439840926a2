#include "imaging/colorspace/CmykRows.h"
#include "imaging/colorspace/CompareHslMeans.h"
#include "imaging/colorspace/YCbCr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SplitCase {
    int r, g, b;
    int y, cb, cr;
};

class YCbCrSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(YCbCrSplit, EightAndSixteenBitAgree)
{
    const SplitCase c = GetParam();
    const YCbCrEncodeTables tables;
    const BYTE pixel[4] = {BYTE(c.b), BYTE(c.g), BYTE(c.r), 99};
    BYTE y, cb, cr;
    ConvertRowToYCbCr(tables, pixel, &y, &cb, &cr, 1, 4);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(cb, c.cb);
    EXPECT_EQ(cr, c.cr);

    const std::uint16_t wide[3] = {std::uint16_t(c.r * 257), std::uint16_t(c.g * 257), std::uint16_t(c.b * 257)};
    std::uint16_t y16, cb16, cr16;
    ConvertRowToYCbCr16(wide, &y16, &cb16, &cr16, 1, 3);
    EXPECT_NEAR(y16 / 257.0, c.y, 1.0);
    EXPECT_NEAR(cb16 / 257.0, c.cb, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Colours, YCbCrSplit,
                         testing::Values(SplitCase{255, 255, 255, 255, 128, 128}, SplitCase{0, 0, 0, 0, 128, 128},
                                         SplitCase{255, 0, 0, 76, 85, 255}, SplitCase{0, 0, 255, 29, 255, 107}));

TEST(YCbCr, EightBitMergeClampsAndRoundTrips)
{
    const YCbCrDecodeTables tables;
    const BYTE y[3] = {0, 255, 150}, cb[3] = {128, 128, 90}, cr[3] = {128, 255, 170};
    BYTE out[9];
    ConvertRowFromYCbCr(tables, y, cb, cr, out, 3, 3);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(out[5], 255); // red of Y 255 with Cr 255

    const YCbCrEncodeTables encode;
    BYTE y2[3], cb2[3], cr2[3];
    const BYTE colours[9] = {10, 200, 90, 240, 30, 60, 128, 128, 128};
    ConvertRowToYCbCr(encode, colours, y2, cb2, cr2, 3, 3);
    ConvertRowFromYCbCr(tables, y2, cb2, cr2, out, 3, 3);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(out[i], colours[i], 2) << i;
}

TEST(YCbCr, SixteenBitMergeStaysInRangeAndClearsTheFourthWord)
{
    std::vector<std::uint16_t> y, cb, cr;
    for (int v : {0, 1, 32768, 65534, 65535})
        for (int c : {0, 65535})
            y.push_back(std::uint16_t(v)), cb.push_back(std::uint16_t(c)), cr.push_back(std::uint16_t(65535 - c));
    std::vector<std::uint16_t> out(y.size() * 4, 7);
    ConvertRowFromYCbCr16(y.data(), cb.data(), cr.data(), out.data(), int(y.size()), 4);
    for (std::size_t i = 0; i < y.size(); ++i)
        EXPECT_EQ(out[4 * i + 3], 0);
    EXPECT_EQ(out[4 * 8 + 0], 65535); // Y 65535 with Cr 65535 clamps red
    EXPECT_EQ(out[4 * 1 + 0], 0);     // Y 0 with Cr 0 clamps red at 0
}

struct CmykCase {
    BYTE c, m, y, k;
    bool inverted;
    BYTE blue, green, red;
};

class CmykToBgr : public testing::TestWithParam<CmykCase> {};

TEST_P(CmykToBgr, ConvertsInterleavedAndPlanarAlike)
{
    const CmykCase t = GetParam();
    const CmykClampTable table;
    const BYTE interleaved[4] = {t.c, t.m, t.y, t.k};
    BYTE out[3];
    ConvertRowCmykToBGR(table, interleaved, out, 1, t.inverted, false);
    EXPECT_EQ(out[0], t.blue);
    EXPECT_EQ(out[1], t.green);
    EXPECT_EQ(out[2], t.red);

    const BYTE planar[8] = {t.c, t.c, t.m, t.m, t.y, t.y, t.k, t.k};
    BYTE two[6];
    ConvertRowCmykToBGR(table, planar, two, 2, t.inverted, true);
    EXPECT_EQ(two[5], t.red);
    EXPECT_EQ(two[3], t.blue);
}

INSTANTIATE_TEST_SUITE_P(Inks, CmykToBgr,
                         testing::Values(CmykCase{0, 0, 0, 0, false, 255, 255, 255},
                                         CmykCase{255, 0, 0, 0, false, 255, 255, 1},
                                         CmykCase{0, 0, 0, 255, false, 1, 1, 1},
                                         CmykCase{255, 255, 255, 255, true, 255, 255, 255}));

TEST(CompareHslMeans, IdenticalPicturesDifferByNothing)
{
    BITMAPINFOHEADER header;
    header.biWidth = 3, header.biHeight = 2, header.biBitCount = 24;
    std::vector<BYTE> a = {10, 20, 200, 50, 60, 70, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0, 0, 0};
    HslMeanDifferences d;
    ASSERT_TRUE(CompareHslMeans(header, a.data(), a.data(), d));
    EXPECT_EQ(d.hue, 0.0f);
    EXPECT_EQ(d.saturation, 0.0f);
    EXPECT_EQ(d.lightness, 0.0f);
    EXPECT_FALSE(d.undefined);
    EXPECT_FALSE(CompareHslMeans(header, a.data(), nullptr, d));
}

// A grey second picture has mean saturation 0: no percentage exists, and the
// comparison says so instead of dividing by zero.
TEST(CompareHslMeans, ZeroMeansAreFlagged)
{
    BITMAPINFOHEADER header;
    header.biWidth = 1, header.biHeight = 1, header.biBitCount = 24;
    const BYTE colour[4] = {0, 0, 255, 0}, grey[4] = {100, 100, 100, 0};
    HslMeanDifferences d;
    ASSERT_TRUE(CompareHslMeans(header, colour, grey, d));
    EXPECT_TRUE(d.undefined);
    EXPECT_EQ(d.saturation, 0.0f);
    EXPECT_GT(d.lightness, 0.0f);
}

} // namespace
