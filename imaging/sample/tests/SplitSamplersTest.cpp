#include "imaging/sample/Samplers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// A 16 x 12 source kept as 24-bit and 64-bit pictures of exactly their size
// (reads past them are caught by the address sanitizer), with row arrays.
// Pixel (x, y) is blue x * 10, green y * 20, red x + y in the 24-bit
// picture; the 64-bit picture holds the same values times 256 with alpha
// 1000 * x.
class SplitSamplerTest : public testing::Test {
protected:
    static constexpr int kW = 16, kH = 12;
    SplitSamplerTest() : pixels24(std::size_t(kW) * kH * 3), pixels64(std::size_t(kW) * kH * 4)
    {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                SetPixel(x, y, x * 10, y * 20, x + y, 1000 * x);
        for (int y = 0; y < kH; ++y) {
            rows24.push_back(&pixels24[std::size_t(y) * kW * 3]);
            rows64.push_back(reinterpret_cast<const BYTE*>(&pixels64[std::size_t(y) * kW * 4]));
        }
    }
    void SetPixel(int x, int y, int b, int g, int r, int a)
    {
        BYTE* p = &pixels24[(std::size_t(y) * kW + x) * 3];
        p[0] = BYTE(b), p[1] = BYTE(g), p[2] = BYTE(r);
        std::uint16_t* w = &pixels64[(std::size_t(y) * kW + x) * 4];
        w[0] = std::uint16_t(r * 256), w[1] = std::uint16_t(g * 256), w[2] = std::uint16_t(b * 256), w[3] = std::uint16_t(a);
    }
    SampleSource Source24() const { return {pixels24.data(), kW * 3, kW, kH}; }
    const BYTE* Pixel24(int x, int y) const { return &pixels24[(std::size_t(y) * kW + x) * 3]; }
    const std::uint16_t* Pixel64(int x, int y) const { return &pixels64[(std::size_t(y) * kW + x) * 4]; }
    static SplitPositions Same(double x, double y) { return {x, y, x, y, x, y}; }

    std::vector<BYTE> pixels24;
    std::vector<std::uint16_t> pixels64;
    std::vector<const BYTE*> rows24, rows64;
};

// Red from (3, 2), green from (5, 4), blue from (7, 1).
constexpr SplitPositions kApart{3, 2, 5, 4, 7, 1};

TEST_F(SplitSamplerTest, EachChannelComesFromItsOwnIntegerPosition)
{
    const Background none;
    BYTE bl[3], bc[3], bcr[3];
    std::uint16_t bl64[4], bc64[4];
    SampleBilinear24RowsSplit(rows24.data(), kW, kH, kApart, bl);
    SampleBicubic24Split(Source24(), kApart, none, bc);
    SampleBicubic24RowsSplit(rows24.data(), kW, kH, kApart, none, bcr);
    SampleBilinear64RowsSplit(rows64.data(), kW, kH, kApart, bl64);
    SampleBicubic64RowsSplit(rows64.data(), kW, kH, kApart, none, bc64);
    for (const BYTE* out : {bl, bc, bcr}) {
        EXPECT_EQ(out[0], Pixel24(7, 1)[0]);
        EXPECT_EQ(out[1], Pixel24(5, 4)[1]);
        EXPECT_EQ(out[2], Pixel24(3, 2)[2]);
    }
    for (const std::uint16_t* out : {bl64, bc64}) {
        EXPECT_EQ(out[0], Pixel64(3, 2)[0]);
        EXPECT_EQ(out[1], Pixel64(5, 4)[1]);
        EXPECT_EQ(out[2], Pixel64(7, 1)[2]);
        EXPECT_EQ(out[3], Pixel64(5, 4)[3]); // alpha travels with green
    }
}

TEST_F(SplitSamplerTest, BilinearRowsRoundTheMix)
{
    BYTE out[3];
    std::uint16_t out64[4];
    SampleBilinear24RowsSplit(rows24.data(), kW, kH, Same(2.75, 3.0), out);
    EXPECT_EQ(out[0], 28); // 27.5 rounds to even
    SampleBilinear64RowsSplit(rows64.data(), kW, kH, Same(2.5, 3.0), out64);
    EXPECT_EQ(out64[3], 2500);
}

// A position between two pixels mixes those two, never extrapolates from
// the pixel past it.
TEST_F(SplitSamplerTest, BilinearRowsStayBetweenTheSurroundingPixels)
{
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            SetPixel(x, y, x >= 3 ? 255 : 0, 0, 0, 0);
    BYTE out[3];
    SampleBilinear24RowsSplit(rows24.data(), kW, kH, Same(2.6, 5.0), out);
    EXPECT_EQ(out[0], 153);
}

// The per-channel bicubic must agree with the single-position sampler when
// every channel is read at the same place, inside, near the edges and
// outside, with and without background.
TEST_F(SplitSamplerTest, BicubicSplitMatchesTheSinglePositionSampler)
{
    const double points[][2] = {{6.3, 5.7}, {0.5, 0.5}, {kW - 1.2, kH - 0.4}, {-3.0, 4.5}, {2.25, kH + 2.0}};
    for (bool enabled : {false, true}) {
        const Background bg{enabled, 0x00406080};
        for (const auto& p : points) {
            BYTE single[3], split[3], rows[3];
            SampleBicubic24(Source24(), p[0], p[1], bg, single);
            SampleBicubic24Split(Source24(), Same(p[0], p[1]), bg, split);
            SampleBicubic24RowsSplit(rows24.data(), kW, kH, Same(p[0], p[1]), bg, rows);
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(split[c], single[c]) << p[0] << "," << p[1] << " bg " << enabled;
                EXPECT_EQ(rows[c], single[c]) << p[0] << "," << p[1] << " bg " << enabled;
            }
        }
    }
}

TEST_F(SplitSamplerTest, FarOutsideWithBackgroundGivesTheBackground)
{
    const Background bg{true, 0x00FF0080}; // blue 255, green 0, red 128
    BYTE out[3];
    std::uint16_t out64[4];
    SampleBicubic24RowsSplit(rows24.data(), kW, kH, Same(-20, -20), bg, out);
    SampleBicubic64RowsSplit(rows64.data(), kW, kH, Same(-20, -20), bg, out64);
    EXPECT_EQ(out[0], 255);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 128);
    EXPECT_EQ(out64[0], 128 * 257);
    EXPECT_EQ(out64[1], 0);
    EXPECT_EQ(out64[2], 65535);
    EXPECT_EQ(out64[3], 65535);
}

// Hostile positions never read outside the source (the sanitizer watches);
// bilinear gives the nearest edge pixel.
TEST_F(SplitSamplerTest, PositionsOutsideAreClampedToTheEdges)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double huge = 1e300;
    const Background none;
    for (double v : {nan, huge, -huge, -5.0, 1e10}) {
        const SplitPositions at = Same(v, v);
        BYTE out[3];
        std::uint16_t out64[4];
        SampleBilinear24RowsSplit(rows24.data(), kW, kH, at, out);
        SampleBilinear64RowsSplit(rows64.data(), kW, kH, at, out64);
        SampleBicubic24Split(Source24(), at, none, out);
        SampleBicubic24RowsSplit(rows24.data(), kW, kH, at, none, out);
        SampleBicubic64RowsSplit(rows64.data(), kW, kH, at, none, out64);
    }
    BYTE out[3];
    SampleBilinear24RowsSplit(rows24.data(), kW, kH, Same(huge, -huge), out);
    EXPECT_EQ(out[0], Pixel24(kW - 1, 0)[0]);
    EXPECT_EQ(out[1], Pixel24(kW - 1, 0)[1]);
}

} // namespace
