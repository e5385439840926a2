#include "imaging/blend/ColorModel.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorModel, GreysHaveNoHueAndComeBackUnchanged)
{
    for (int v = 0; v < 256; ++v) {
        float h, s, l;
        RgbToHsl(v, v, v, h, s, l);
        ASSERT_EQ(h, -1.0f);
        ASSERT_EQ(s, 0.0f);
        int r, g, b;
        HslToRgb(h, s, l, r, g, b);
        ASSERT_EQ(r, v);
        ASSERT_EQ(b, v);
    }
    for (int v = 0; v < 65536; v += 257) {
        float h, s, l;
        RgbToHsl16(v, v, v, h, s, l);
        int r, g, b;
        HslToRgb16(h, s, l, r, g, b);
        ASSERT_EQ(g, v);
    }
}

struct Colour {
    int r, g, b;
};

class ColorModelRoundTrip : public testing::TestWithParam<Colour> {};

// Pure red lies at hue 1, the end of the circle, and must come back red.
TEST_P(ColorModelRoundTrip, ReturnsTheColourWithinOneStep)
{
    const Colour c = GetParam();
    float h, s, l;
    RgbToHsl(c.r, c.g, c.b, h, s, l);
    EXPECT_GE(h, 0.0f);
    EXPECT_LE(h, 1.0f);
    int r, g, b;
    HslToRgb(h, s, l, r, g, b);
    EXPECT_NEAR(r, c.r, 1);
    EXPECT_NEAR(g, c.g, 1);
    EXPECT_NEAR(b, c.b, 1);
}

INSTANTIATE_TEST_SUITE_P(Colours, ColorModelRoundTrip,
                         testing::Values(Colour{255, 0, 0}, Colour{0, 255, 0}, Colour{0, 0, 255},
                                         Colour{255, 128, 0}, Colour{255, 0, 128}, Colour{10, 200, 90},
                                         Colour{30, 60, 220}, Colour{200, 30, 220}, Colour{250, 250, 10}));

} // namespace
