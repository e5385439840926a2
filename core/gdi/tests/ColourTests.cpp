#include "core/gdi/ColorConversion.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct HslCase {
    BYTE r, g, b;
    float hue, saturation, lightness;
};

class RgbToHslTable : public ::testing::TestWithParam<HslCase> {};

TEST_P(RgbToHslTable, GivesHueSaturationLightness)
{
    const HslCase& c = GetParam();
    float h = 0, s = 0, l = 0;
    RgbToHsl(c.r, c.g, c.b, h, s, l);
    EXPECT_NEAR(h, c.hue, 1e-6);
    EXPECT_NEAR(s, c.saturation, 1e-6);
    EXPECT_NEAR(l, c.lightness, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Colours, RgbToHslTable,
                         ::testing::Values(HslCase{255, 0, 0, 1.0f, 1.0f, 0.5f},            // red is 1, not 0
                                           HslCase{128, 128, 128, -1.0f, 0.0f, 256.0f / 510}, // grey
                                           HslCase{255, 255, 0, 1.0f / 6, 1.0f, 0.5f},
                                           HslCase{0, 255, 0, 1.0f / 3, 1.0f, 0.5f},
                                           HslCase{0, 255, 255, 0.5f, 1.0f, 0.5f},
                                           HslCase{0, 0, 255, 2.0f / 3, 1.0f, 0.5f},
                                           HslCase{255, 0, 255, 5.0f / 6, 1.0f, 0.5f},
                                           HslCase{255, 128, 128, 1.0f, 1.0f, 383.0f / 510}));

TEST(HslToRgb, PrimaryColoursAndGrey)
{
    BYTE r, g, b;
    HslToRgb(1.0f, 1.0f, 0.5f, r, g, b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{255, 0, 0}));
    HslToRgb(1.0f / 3, 1.0f, 0.5f, r, g, b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{0, 255, 0}));
    HslToRgb(-1.0f, 0.7f, 0.25f, r, g, b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{64, 64, 64}));
}

TEST(HslToRgb, RoundTripsEveryColourOfAGrid)
{
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 15)
            for (int b = 0; b < 256; b += 15) {
                float h, s, l;
                RgbToHsl(BYTE(r), BYTE(g), BYTE(b), h, s, l);
                BYTE r2, g2, b2;
                HslToRgb(h, s, l, r2, g2, b2);
                ASSERT_NEAR(r2, r, 1) << r << "," << g << "," << b;
                ASSERT_NEAR(g2, g, 1) << r << "," << g << "," << b;
                ASSERT_NEAR(b2, b, 1) << r << "," << g << "," << b;
            }
}

TEST(BlendColors, WeightsPickEitherColourOrMix)
{
    const COLORREF a = RGB(200, 100, 10);
    const COLORREF b = RGB(0, 50, 255);
    EXPECT_EQ(BlendColors(a, b, 1.0), a);
    EXPECT_EQ(BlendColors(a, b, 0.0), b);
    EXPECT_EQ(BlendColors(a, b, 0.5), RGB(100, 75, 132));
    // A top byte in the inputs never reaches the result.
    EXPECT_EQ(BlendColors(a | 0xFF000000u, b | 0xFF000000u, 1.0), a);
}

struct LightenCase {
    COLORREF colour;
    double factor;
    COLORREF expected;
};

class LightenColorTable : public ::testing::TestWithParam<LightenCase> {};

TEST_P(LightenColorTable, MovesChannelsTowardsWhite)
{
    EXPECT_EQ(LightenColor(GetParam().colour, GetParam().factor), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Factors, LightenColorTable,
                         ::testing::Values(LightenCase{RGB(10, 20, 30), 1.0, 0xFFFFFFu},
                                           LightenCase{0x12345678u, 1.0, 0xFFFFFFu},
                                           LightenCase{RGB(10, 20, 30), 0.0, RGB(10, 20, 30)},
                                           LightenCase{RGB(10, 20, 30), 1.5, RGB(10, 20, 30)},
                                           LightenCase{RGB(10, 20, 30), -0.5, RGB(10, 20, 30)},
                                           LightenCase{RGB(0, 100, 255), 0.5, RGB(128, 178, 255)}));

TEST(OffsetColor, MovesEachChannelAndClamps)
{
    EXPECT_EQ(OffsetColor(RGB(10, 240, 128), 32), RGB(42, 255, 160));
    EXPECT_EQ(OffsetColor(RGB(10, 240, 128), -32), RGB(0, 208, 96));
    EXPECT_EQ(OffsetColor(0xFF000000u | RGB(1, 2, 3), 0), RGB(1, 2, 3));
}

} // namespace
