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
    // Row 0 averages source rows 0-1, row k rows 4k-2 ... 4k+1.
    const std::vector<int> values = {10, 30, 100, 100, 100, 104, 0, 0, 0, 8, 255, 255};
    const auto out = FeedColumn(values, 3, false);
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out[0][0], 20);
    EXPECT_EQ(out[1][0], 101);
    EXPECT_EQ(out[2][0], 2);
}

TEST(AreaReducerTest, FourToOneHorizontallyIncludingGrey)
{
    const BYTE grey[8] = {10, 30, 100, 100, 100, 104, 0, 8};
    CAreaReducer reducer;
    ASSERT_EQ(reducer.Init({8, 1}, {2, 1}, 8, true, kGreyRamp, false), 0);
    BYTE out[8] = {};
    reducer.ReduceRowOnly(grey, out);
    EXPECT_EQ(out[0], 20);
    EXPECT_EQ(out[1], 101); // source pixels 2 ... 5

    BYTE colour[8 * 3];
    for (int x = 0; x < 8; ++x)
        colour[3 * x] = colour[3 * x + 1] = colour[3 * x + 2] = grey[x];
    ASSERT_EQ(reducer.Init({8, 1}, {2, 1}, 24, false, nullptr, false), 0);
    reducer.ReduceRowOnly(colour, out);
    EXPECT_EQ(out[0], 20);
    EXPECT_EQ(out[4], 101);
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
    EXPECT_GE(out[0], 254);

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
    // 2:1 completes destination rows at source rows 0, 2 and 4; sharpened,
    // the first completion yields nothing and the call after the last
    // destination row yields the held row.
    EXPECT_EQ(yields[0], 0);
    EXPECT_EQ(yields[2], 1);
    EXPECT_EQ(yields[4], 1);
    EXPECT_EQ(yields[5], 1);
    EXPECT_EQ(sharp[2][0], plain[2][0]);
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
