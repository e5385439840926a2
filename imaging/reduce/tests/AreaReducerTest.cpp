#include "imaging/reduce/AreaReducer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

RGBQUAD kGreyRamp[256];
const bool kRampReady = [] {
    for (int i = 0; i < 256; ++i)
        kGreyRamp[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    return true;
}();

// Feeds rows of three equal grey bytes (8 bpp, ramp palette; three columns
// so the sharpener works) and returns the destination rows as they came out.
std::vector<std::vector<BYTE>> FeedColumn(const std::vector<int>& values, std::int32_t outRows, bool sharpen,
                                          std::vector<int>* yields = nullptr)
{
    CAreaReducer reducer;
    EXPECT_EQ(reducer.Init({3, LONG(values.size())}, {3, outRows}, 8, true, kGreyRamp, sharpen), 0);
    std::vector<std::vector<BYTE>> out;
    std::vector<BYTE> row(4);
    for (std::size_t i = 0; i <= values.size() + 1; ++i) {
        const BYTE v = BYTE(values[std::min(i, values.size() - 1)]);
        const BYTE in[4] = {v, v, v, 0};
        const int got = reducer.PushRow(in, row.data());
        if (yields)
            yields->push_back(got);
        if (got)
            out.push_back(row);
    }
    return out;
}

TEST(AreaReducerTest, FourToOneVerticallyAveragesTheFootprint)
{
    // Row k averages source rows 4k ... 4k + 3, rounded.
    const std::vector<int> values = {10, 30, 100, 100, 100, 104, 0, 0, 0, 8, 255, 255};
    const auto out = FeedColumn(values, 3, false);
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out[0][0], 60);
    EXPECT_EQ(out[1][0], 51);
    EXPECT_EQ(out[2][0], 130);
}

TEST(AreaReducerTest, FourToOneHorizontallyIncludingGrey)
{
    const BYTE grey[8] = {10, 30, 100, 100, 100, 104, 0, 8};
    CAreaReducer reducer;
    ASSERT_EQ(reducer.Init({8, 1}, {2, 1}, 8, true, kGreyRamp, false), 0);
    BYTE out[8] = {};
    reducer.ReduceRowOnly(grey, out);
    EXPECT_EQ(out[0], 60);
    EXPECT_EQ(out[1], 53); // source pixels 4 ... 7

    BYTE colour[8 * 3];
    for (int x = 0; x < 8; ++x)
        colour[3 * x] = colour[3 * x + 1] = colour[3 * x + 2] = grey[x];
    ASSERT_EQ(reducer.Init({8, 1}, {2, 1}, 24, false, nullptr, false), 0);
    reducer.ReduceRowOnly(colour, out);
    EXPECT_EQ(out[0], 60);
    EXPECT_EQ(out[4], 53);
}

TEST(AreaReducerTest, EqualWidthsCopyRows)
{
    BYTE row[6] = {1, 2, 3, 4, 5, 6};
    CAreaReducer reducer;
    ASSERT_EQ(reducer.Init({2, 4}, {2, 2}, 24, false, nullptr, false), 0);
    BYTE out[8] = {};
    reducer.ReduceRowOnly(row, out);
    EXPECT_EQ(std::vector<BYTE>(out, out + 6), std::vector<BYTE>(row, row + 6));
}

TEST(AreaReducerTest, PackedAndFiveBitRowsDecodeEveryPixel)
{
    // 13 pixels of 1 bpp, all set: every one, the last partial byte included, counts.
    RGBQUAD mono[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    const BYTE bits[2] = {0xFF, 0xF8};
    CAreaReducer reducer;
    ASSERT_EQ(reducer.Init({13, 1}, {1, 1}, 1, false, mono, false), 0);
    BYTE out[8] = {};
    ASSERT_EQ(reducer.PushRow(bits, out), 1);
    EXPECT_EQ(out[0], 255);

    const BYTE white555[4] = {0xFF, 0x7F, 0xFF, 0x7F};
    ASSERT_EQ(reducer.Init({2, 1}, {2, 1}, 16, false, nullptr, false), 0);
    ASSERT_EQ(reducer.PushRow(white555, out), 1);
    EXPECT_EQ(out[0], 255);
    EXPECT_EQ(out[2], 255);
}

TEST(AreaReducerTest, SharpeningRunsOneRowBehind)
{
    std::vector<int> yields;
    const auto plain = FeedColumn({50, 50, 50, 50, 50, 50}, 3, false);
    const auto sharp = FeedColumn({50, 50, 50, 50, 50, 50}, 3, true, &yields);
    ASSERT_EQ(sharp.size(), 3u);
    // 2:1 completes destination rows at source rows 1, 3 and 5; sharpened,
    // the first completion yields nothing and the call after the last
    // destination row yields the held row.
    EXPECT_EQ(yields[1], 0);
    EXPECT_EQ(yields[3], 1);
    EXPECT_EQ(yields[5], 1);
    EXPECT_EQ(yields[6], 1);
    EXPECT_EQ(sharp[2][0], plain[2][0]);
}

// Uneven ratios: each destination pixel is the mean of its share of the
// source, pixels on a boundary counted by the fraction they lend it.
TEST(AreaReducerTest, UnevenRatiosWeighPixelsByTheirCoveredShare)
{
    const BYTE grey[7] = {0, 70, 140, 210, 35, 105, 255};
    BYTE out[4] = {};
    CAreaReducer reducer;
    ASSERT_EQ(reducer.Init({7, 1}, {3, 1}, 8, true, kGreyRamp, false), 0);
    reducer.ReduceRowOnly(grey, out);
    // Destination pixel d covers source [7d / 3, 7(d + 1) / 3).
    const double expected[3] = {(0 + 70 + 140 / 3.0) * 3 / 7, (140 * 2 / 3.0 + 210 + 35 * 2 / 3.0) * 3 / 7,
                                (35 / 3.0 + 105 + 255) * 3 / 7};
    for (int d = 0; d < 3; ++d)
        EXPECT_NEAR(out[d], expected[d], 0.5 + 1e-9) << d;

    std::vector<int> column(grey, grey + 7);
    const auto rows = FeedColumn(column, 3, false);
    ASSERT_EQ(rows.size(), 3u);
    for (int d = 0; d < 3; ++d)
        EXPECT_NEAR(rows[d][0], expected[d], 0.5 + 1e-9) << d;
}

// A reducer started at any destination row gives the rows a whole run gives
// from there, so that bands of one picture can be reduced apart.
TEST(AreaReducerTest, SeekingGivesTheRowsOfTheWholeRun)
{
    const SIZE sizes[][2] = {{{5, 80}, {2, 10}}, {{5, 100}, {3, 30}}, {{4, 7}, {4, 3}}, {{3, 13}, {3, 13}}};
    for (const auto& size : sizes) {
        const std::int32_t height = size[0].cy;
        const std::size_t stride = std::size_t(size[0].cx); // one byte a pixel
        std::vector<BYTE> source(std::size_t(height) * stride);
        for (std::size_t i = 0; i < source.size(); ++i)
            source[i] = BYTE(i * 37 % 251);
        const auto run = [&](std::int32_t first) {
            CAreaReducer reducer;
            EXPECT_EQ(reducer.Init(size[0], size[1], 8, true, kGreyRamp, false), 0);
            std::vector<std::vector<BYTE>> rows;
            std::vector<BYTE> row(std::size_t(size[1].cx));
            for (std::int32_t y = reducer.SeekRow(first); y < height; ++y)
                if (reducer.PushRow(&source[std::size_t(y) * stride], row.data()))
                    rows.push_back(row);
            return rows;
        };
        const auto whole = run(0);
        ASSERT_EQ(whole.size(), std::size_t(size[1].cy));
        for (std::int32_t first = 1; first < size[1].cy; ++first) {
            const auto band = run(first);
            ASSERT_EQ(band.size(), whole.size() - first) << height << " from " << first;
            for (std::size_t i = 0; i < band.size(); ++i)
                EXPECT_EQ(band[i], whole[first + i]) << height << " from " << first << " row " << i;
        }
    }
}

TEST(AreaReducerTest, RefusesWhatItCannotReduce)
{
    struct Case {
        SIZE source, destination;
        int bits;
        bool grey;
        const RGBQUAD* palette;
    };
    const Case cases[] = {
        {{10, 10}, {11, 5}, 24, false, nullptr},   // enlargement
        {{10, 10}, {5, 0}, 24, false, nullptr},    // zero size
        {{0, 10}, {0, 5}, 24, false, nullptr},     // empty source
        {{10, 10}, {5, 5}, 24, true, nullptr},     // grey mode reads palettes only
        {{10, 10}, {5, 5}, 8, false, nullptr},     // palette depth without a palette
        {{10, 10}, {5, 5}, 32, false, nullptr},    // depth it cannot read
    };
    for (const Case& c : cases) {
        CAreaReducer reducer;
        EXPECT_EQ(reducer.Init(c.source, c.destination, c.bits, c.grey, c.palette, false), -1);
    }
}

} // namespace
