#include "imaging/sample/Samplers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// A 16 x 12 24-bit source whose pixel (x, y) is (x * 10, y * 20, x + y) in
// blue, green, red; sized exactly, so reads past it are caught by the
// address sanitizer.
class SamplerTest : public testing::Test {
protected:
    static constexpr int kW = 16, kH = 12;
    SamplerTest() : pixels(std::size_t(kW) * kH * 3), grey(std::size_t(kW) * kH)
    {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                BYTE* p = &pixels[(std::size_t(y) * kW + x) * 3];
                p[0] = BYTE(x * 10), p[1] = BYTE(y * 20), p[2] = BYTE(x + y);
                grey[std::size_t(y) * kW + x] = BYTE(x * 15);
            }
    }
    SampleSource Source24() const { return {pixels.data(), kW * 3, kW, kH}; }
    SampleSource Source8() const { return {grey.data(), kW, kW, kH}; }
    const BYTE* Pixel(int x, int y) const { return &pixels[(std::size_t(y) * kW + x) * 3]; }

    std::vector<BYTE> pixels;
    std::vector<BYTE> grey;
};

TEST_F(SamplerTest, IntegerPositionsReturnTheSourcePixel)
{
    const Background none;
    for (int y : {0, 1, 5, kH - 1})
        for (int x : {0, 2, 7, kW - 1}) {
            BYTE out[3];
            SampleBilinear24(Source24(), x, y, out);
            EXPECT_EQ(0, std::memcmp(out, Pixel(x, y), 3)) << "bilinear " << x << "," << y;
            SampleQuarterBilinear24(Source24(), x, y, out);
            EXPECT_EQ(0, std::memcmp(out, Pixel(x, y), 3)) << "quarter " << x << "," << y;
            SampleBicubic24(Source24(), x, y, none, out);
            EXPECT_EQ(0, std::memcmp(out, Pixel(x, y), 3)) << "bicubic " << x << "," << y;
            SampleCubic24(Source24(), x, y, out);
            EXPECT_EQ(0, std::memcmp(out, Pixel(x, y), 3)) << "cubic " << x << "," << y;
            EXPECT_EQ(SampleBicubic8(Source8(), x, y, none), x * 15);
        }
}

TEST_F(SamplerTest, BilinearMixesAndTruncates)
{
    BYTE out[3];
    SampleBilinear24(Source24(), 2.5, 3.25, out);
    EXPECT_EQ(out[0], 25);
    EXPECT_EQ(out[1], 65);
    EXPECT_EQ(out[2], 5); // 5.75 truncated
    SampleBilinear24(Source24(), kW - 0.5, 0, out);
    EXPECT_EQ(out[0], (kW - 1) * 10);

    SampleBilinear24Split(Source24(), 1.0, 1.0, 4.5, 0.0, 77, out);
    EXPECT_EQ(out[0], 45);
    EXPECT_EQ(out[1], 77);
    EXPECT_EQ(out[2], 2);
}

TEST_F(SamplerTest, QuarterPixelUsesIntegerWeights)
{
    BYTE out[3];
    SampleQuarterBilinear24(Source24(), 10.3, 5.0, out);
    EXPECT_EQ(out[0], (3 * 100 + 110) >> 2);
    EXPECT_EQ(SampleQuarterBilinear8(Source8(), 10.5, 0.0), (2 * 150 + 2 * 165) >> 2);
}

TEST_F(SamplerTest, BicubicEdgesNormaliseOrBlendTowardBackground)
{
    // Blue is 10 x column: the taps at columns -1, 0, 1, 2 weigh 0.625,
    // 0.625, 0.625 and -0.125, the outside one sampling column 0.
    BYTE out[3];
    SampleBicubic24(Source24(), 0.5, 0.5, Background{}, out);
    EXPECT_EQ(out[0], 2); // (6.25 - 2.5) / 1.75
    SampleBicubic24(Source24(), -0.5, 3.0, Background{}, out);
    EXPECT_EQ(out[0], 0);
    SampleBicubic24(Source24(), -0.5, 3.0, Background{true, 0x00FFFFFF}, out);
    EXPECT_GT(out[0], 100);
}

TEST(Bicubic, OvershootIsClamped)
{
    std::vector<BYTE> edge(8 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            edge[y * 8 + x] = x < 4 ? 0 : 255;
    const SampleSource s{edge.data(), 8, 8, 8};
    int low = 255, high = 0;
    for (double x = 2.0; x < 6.0; x += 0.1) {
        const int v = SampleBicubic8(s, x, 3.0, Background{});
        low = std::min(low, v), high = std::max(high, v);
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 255);
}

// Positions far outside the source (or not numbers at all) used to index
// memory outside it; they now read the nearest edge pixels.
TEST_F(SamplerTest, PositionsOutsideTheSourceStayInside)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double positions[][2] = {{-1e9, 3}, {1e9, 3}, {3, -7.5}, {3, kH + 40.0}, {nan, nan}, {-0.7, -0.2}, {1e300, -1e300}};
    for (auto [x, y] : positions) {
        BYTE out[3];
        SampleBilinear24(Source24(), x, y, out);
        SampleQuarterBilinear24(Source24(), x, y, out);
        SampleBicubic24(Source24(), x, y, Background{}, out);
        SampleBicubic24(Source24(), x, y, Background{true, 0x123456}, out);
        SampleCubic24(Source24(), x, y, out);
        SampleBicubic8(Source8(), x, y, Background{});
    }
    BYTE out[3];
    SampleBilinear24(Source24(), 1e9, 0, out);
    EXPECT_EQ(out[0], (kW - 1) * 10);
    SampleCubic24(Source24(), -50, -50, out);
    EXPECT_EQ(0, std::memcmp(out, Pixel(0, 0), 3));
}

TEST(BicubicRows, RefusesTransparentTapsOnlyWhenAsked)
{
    std::vector<BYTE> rows(4 * 16 * 4, 200);
    const BYTE* pointers[4] = {&rows[0], &rows[64], &rows[128], &rows[192]};
    rows[128 + 4 * 6 + 3] = 0; // alpha 0 at column 6 of row 5
    BYTE out[4] = {};
    EXPECT_EQ(SampleBicubic32Rows(pointers, 16, 20, 5.5, 4.5, 4, Background{}, true, out), 0);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(SampleBicubic32Rows(pointers, 16, 20, 5.5, 4.5, 4, Background{}, false, out), 1);
    EXPECT_EQ(out[0], 200);

    std::vector<std::uint16_t> wide(4 * 16 * 4, 40000);
    const BYTE* widePointers[4];
    for (int r = 0; r < 4; ++r)
        widePointers[r] = reinterpret_cast<const BYTE*>(&wide[std::size_t(r) * 64]);
    std::uint16_t wideOut[4];
    EXPECT_EQ(SampleBicubic64Rows(widePointers, 16, 4, 0.5, 0.5, 0, Background{}, false, wideOut), 1);
    EXPECT_EQ(wideOut[3], 40000);

    std::uint16_t twoRows[4];
    SampleBilinear64TwoRows(widePointers[0], widePointers[1], 16, 15.5, 0.5, 0, twoRows);
    EXPECT_EQ(twoRows[2], 40000);
}

} // namespace
