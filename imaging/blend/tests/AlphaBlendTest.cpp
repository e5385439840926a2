#include "imaging/blend/AlphaBlend.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Pixel8 = std::array<BYTE, 4>;
using Pixel16 = std::array<std::uint16_t, 4>;

TEST(AlphaRules8, RuleThreeChangesOnlyAlpha)
{
    for (unsigned amount : {1u, 128u, 255u}) {
        Pixel8 base{10, 20, 30, 40};
        const Pixel8 overlay{200, 200, 200, 240};
        BlendPixel8Normal(base.data(), overlay.data(), amount, 4, 3);
        EXPECT_EQ(base[0], 10);
        EXPECT_EQ(base[2], 30);
        EXPECT_EQ(base[3], amount == 255 ? 240 : 40 + ((200 * int(amount)) >> 8));
    }
    Pixel16 wide{10, 20, 30, 40};
    const Pixel16 over{60000, 60000, 60000, 50000};
    BlendPixel16Normal(wide.data(), over.data(), 65535, 4, 3);
    EXPECT_EQ(wide, (Pixel16{10, 20, 30, 50000}));
}

TEST(AlphaRules8, RulesZeroAndTwoKeepOrBlendAlpha)
{
    Pixel8 keep{0, 0, 0, 100}, all{0, 0, 0, 100};
    const Pixel8 overlay{255, 255, 255, 200};
    BlendPixel8Normal(keep.data(), overlay.data(), 255, 4, 0);
    BlendPixel8Normal(all.data(), overlay.data(), 255, 4, 2);
    EXPECT_EQ(keep, (Pixel8{255, 255, 255, 100}));
    EXPECT_EQ(all, overlay);
}

TEST(AlphaRules8, CompositingATransparentOverlayLeavesAnOpaqueBase)
{
    for (unsigned amount : {0u, 1u, 100u, 254u, 255u}) {
        Pixel8 base{10, 128, 250, 255};
        const Pixel8 overlay{255, 0, 77, 0};
        BlendPixel8Normal(base.data(), overlay.data(), amount, 4, 1);
        EXPECT_EQ(base, (Pixel8{10, 128, 250, 255})) << amount;

        Pixel16 wide{1000, 30000, 65000, 65535};
        const Pixel16 over{65535, 0, 7, 0};
        BlendPixel16Normal(wide.data(), over.data(), amount * 257, 4, 1);
        EXPECT_EQ(wide, (Pixel16{1000, 30000, 65000, 65535})) << amount;
    }
}

TEST(AlphaRules8, CompositingOverTransparencyGivesTheOverlayOrNothing)
{
    Pixel8 empty{50, 60, 70, 0};
    const Pixel8 clear{1, 2, 3, 0};
    BlendPixel8Normal(empty.data(), clear.data(), 255, 4, 1);
    EXPECT_EQ(empty, (Pixel8{0, 0, 0, 0}));

    Pixel8 base{50, 60, 70, 0};
    const Pixel8 half{200, 100, 0, 128};
    BlendPixel8Normal(base.data(), half.data(), 255, 4, 1);
    EXPECT_EQ(base, half);

    Pixel8 opaque{0, 0, 0, 255};
    const Pixel8 white{255, 255, 255, 255};
    BlendPixel8Normal(opaque.data(), white.data(), 128, 4, 1);
    EXPECT_EQ(opaque, (Pixel8{127, 127, 127, 255}));
}

TEST(AlphaRules8, ModesCompositeOverOpaquePixelsAsTheModeResult)
{
    Pixel8 base{200, 100, 50, 255};
    const Pixel8 overlay{100, 100, 100, 255};
    BlendPixel8WithMode(base.data(), overlay.data(), 255, 2, 4, 1);
    EXPECT_EQ(base, (Pixel8{78, 39, 20, 255})); // 50 × 100 / 255 = 19.6

    Pixel8 keepAlpha{200, 100, 50, 30};
    BlendPixel8WithMode(keepAlpha.data(), overlay.data(), 255, 2, 4, 0);
    EXPECT_EQ(keepAlpha, (Pixel8{78, 39, 20, 30}));

    Pixel8 transparent{200, 100, 50, 255};
    const Pixel8 invisible{0, 0, 0, 0};
    BlendPixel8WithMode(transparent.data(), invisible.data(), 255, 1, 4, 1);
    EXPECT_EQ(transparent, (Pixel8{200, 100, 50, 255}));

    Pixel16 wide{40000, 20000, 10000, 65535};
    const Pixel16 grey{32768, 32768, 32768, 65535};
    BlendPixel16(wide.data(), grey.data(), 65535, 2, 1);
    EXPECT_EQ(wide, (Pixel16{20000, 10000, 5000, 65535}));
}

TEST(AlphaRules8, NormalIntoUsesTheShiftMixAndWritesOnlyItsChannels)
{
    const Pixel8 base{0, 0, 0, 0}, overlay{255, 255, 255, 255};
    Pixel8 all{9, 9, 9, 9}, alphaOnly{9, 9, 9, 9}, colourOnly{9, 9, 9, 9};
    BlendPixel8NormalInto(all.data(), overlay.data(), base.data(), 255, 2);
    BlendPixel8NormalInto(alphaOnly.data(), overlay.data(), base.data(), 255, 3);
    BlendPixel8NormalInto(colourOnly.data(), overlay.data(), base.data(), 255, 0);
    EXPECT_EQ(all, (Pixel8{254, 254, 254, 254}));
    EXPECT_EQ(alphaOnly, (Pixel8{9, 9, 9, 254}));
    EXPECT_EQ(colourOnly, (Pixel8{255, 255, 255, 9}));

    Pixel8 composite{};
    const Pixel8 opaqueBase{10, 128, 250, 255}, clear{255, 0, 77, 0};
    BlendPixel8NormalInto(composite.data(), clear.data(), opaqueBase.data(), 200, 1);
    EXPECT_EQ(composite, opaqueBase);
}

} // namespace
