#include "imaging/resample/ResampleFilters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace resample;

struct KernelCase {
    KernelFunction f;
    double x;
    double expected;
};

TEST(ResampleKernelTest, ValuesAndSupports)
{
    const KernelCase cases[] = {
        {Box, 0.5, 1.0},         {Box, -0.5, 0.0},      {Triangle, 0.25, 0.75}, {Triangle, 1.0, 0.0},
        {Hermite, 0.5, 0.5},     {Bell, 0.0, 0.75},     {Bell, 1.0, 0.125},     {BSpline, 0.0, 2.0 / 3.0},
        {BSpline, 1.0, 1.0 / 6}, {Lanczos3, 0.0, 1.0},  {Lanczos3, 1.0, 0.0},   {Lanczos3, 3.0, 0.0},
        {Mitchell, 0.0, 8.0 / 9}, {Mitchell, 1.0, 1.0 / 18}, {Mitchell, 2.0, 0.0},
    };
    for (const KernelCase& c : cases)
        EXPECT_NEAR(c.f(c.x), c.expected, 1e-12) << c.x;
}

TEST(ResampleKernelTest, NarrowOutputsFallBackToTheBox)
{
    EXPECT_EQ(KernelForType(5, 1, 100).function, &Box);
    EXPECT_EQ(KernelForType(4, 100, 1).function, &Box);
    EXPECT_EQ(KernelForType(1, 1, 1).function, &Triangle);
    EXPECT_EQ(KernelForType(7, 100, 100).function, &Lanczos3);
    EXPECT_EQ(KernelForType(42, 100, 100).function, &Lanczos3);
}

TEST(ContributionTest, EnlargingAlignsPixelCentresAndMirrorsTheEdge)
{
    std::vector<Tap> taps;
    ComputeContributions(taps, 2.0, {Triangle, 1.0}, 2, 0);
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0].index, 1); // tap -1 mirrored about pixel 0
    EXPECT_EQ(taps[0].weight, 16384);
    EXPECT_EQ(taps[1].index, 0);
    EXPECT_EQ(taps[1].weight, 49152);
}

TEST(ContributionTest, ReducingCentresOnTheSourceFootprint)
{
    std::vector<Tap> taps;
    ComputeContributions(taps, 0.5, {Triangle, 1.0}, 4, 1);
    // Destination pixel 1 covers source pixels 2 and 3: centre 2.5,
    // half-width 2, taps 1 ... 4, the last mirrored onto pixel 3.
    ASSERT_EQ(taps.size(), 4u);
    const std::int32_t expectedIndex[] = {1, 2, 3, 3};
    const std::int32_t expectedWeight[] = {8192, 24576, 24576, 8192};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(taps[k].index, expectedIndex[k]) << k;
        EXPECT_EQ(taps[k].weight, expectedWeight[k]) << k;
    }
}

TEST(ContributionTest, TinySourcesNeverIndexOutsideTheRow)
{
    std::vector<Tap> taps;
    for (std::int32_t n : {1, 2, 3}) {
        for (std::int32_t d = 0; d < 9; ++d) {
            ComputeContributions(taps, 9.0 / n, {Lanczos3, 3.0}, n, d);
            for (const Tap& tap : taps) {
                EXPECT_GE(tap.index, 0);
                EXPECT_LT(tap.index, n);
            }
        }
    }
}

TEST(SaturationTest, ClampsAndKeepsTheMiddle)
{
    EXPECT_EQ(Saturate8(-300), 0);
    EXPECT_EQ(Saturate8(-1), 0);
    EXPECT_EQ(Saturate8(0), 0);
    EXPECT_EQ(Saturate8(200), 200);
    EXPECT_EQ(Saturate8(256), 255);
    EXPECT_EQ(Saturate8(5000), 255);
}

} // namespace
