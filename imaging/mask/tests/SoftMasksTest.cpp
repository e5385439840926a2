#include "imaging/mask/SoftMasks.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/testing/TestPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using testpic::At;

class SoftMasksTest : public FactoryTest {};

int StopAtOnce(void*, std::int32_t, std::int32_t) { return 0; }

TEST_F(SoftMasksTest, GradientFallsFromAToB)
{
    CDIBPtr mask = CreateGradientMask({140, 20}, {20, 10}, {120, 10});
    ASSERT_TRUE(mask.IsValid());
    struct Case {
        int x;
        int expected;
    };
    for (const auto& c : {Case{20, 255}, Case{120, 2}, Case{130, 0}, Case{5, 255},
                          Case{70, static_cast<int>(std::rint(std::exp(-0.25 / 0.2) * 255))}}) {
        for (int y : {0, 10, 19})
            EXPECT_EQ(At(mask, c.x, y)[0], c.expected) << c.x << "," << y;
    }
}

TEST_F(SoftMasksTest, GradientWithCoincidentPointsIsAHardStep)
{
    CDIBPtr mask = CreateGradientMask({30, 10}, {12, 4}, {12, 4});
    ASSERT_TRUE(mask.IsValid());
    EXPECT_EQ(At(mask, 12, 0)[0], 255);
    EXPECT_EQ(At(mask, 0, 9)[0], 255);
    EXPECT_EQ(At(mask, 13, 5)[0], 0);
}

TEST_F(SoftMasksTest, CancelledMasksAreEmpty)
{
    EXPECT_FALSE(CreateGradientMask({30, 30}, {1, 1}, {20, 20}, StopAtOnce, nullptr).IsValid());
    EXPECT_FALSE(CreateEllipseMask({30, 30}, {5, 15}, {25, 15}, 10, false, 5, StopAtOnce, nullptr).IsValid());
}

TEST_F(SoftMasksTest, EllipseHasItsAreaAndAxisSymmetry)
{
    // Diagonal axis of length ~113 and 40 across; feathering barely changes the area.
    const POINT a{30, 30}, b{110, 110};
    CDIBPtr mask = CreateEllipseMask({140, 140}, a, b, 40.0, false, 1);
    ASSERT_TRUE(mask.IsValid());
    ASSERT_EQ(mask->GetBitCount(), 8);
    double dark = 0;
    for (std::int32_t y = 0; y < 140; ++y)
        for (std::int32_t x = 0; x < 140; ++x) {
            dark += (255 - At(mask, x, y)[0]) / 255.0;
            // Mirror about the axis y = x.
            ASSERT_NEAR(At(mask, x, y)[0], At(mask, y, x)[0], 1) << x << "," << y;
        }
    const double expected = M_PI * (std::hypot(80, 80) / 2) * 20;
    EXPECT_NEAR(dark, expected, expected * 0.02);
    EXPECT_LT(At(mask, 70, 70)[0], 5);
    EXPECT_GT(At(mask, 10, 130)[0], 250);
}

TEST_F(SoftMasksTest, InvertedEllipseAndFeatherZero)
{
    const POINT a{10, 30}, b{50, 30};
    CDIBPtr inverted = CreateEllipseMask({60, 60}, a, b, 20.0, true, 0);
    CDIBPtr featherOne = CreateEllipseMask({60, 60}, a, b, 20.0, true, 1);
    ASSERT_TRUE(inverted.IsValid());
    ASSERT_TRUE(featherOne.IsValid());
    EXPECT_GT(At(inverted, 30, 30)[0], 250);
    EXPECT_LT(At(inverted, 2, 2)[0], 5);
    for (std::int32_t y = 0; y < 60; ++y)
        ASSERT_EQ(0, std::memcmp(inverted->GetRow(y), featherOne->GetRow(y), 60));
}

} // namespace
