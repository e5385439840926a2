#include "imaging/compare/PictureCompare.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/testing/TestPictures.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using testpic::At;

class PictureCompareTest : public FactoryTest {};

int StopAtOnce(void*, std::int32_t, std::int32_t) { return 0; }

TEST_F(PictureCompareTest, ChannelDifferencesAreAmplifiedAndCapped)
{
    CDIBPtr a = testpic::Filled24(4, 3, 100, 100, 100);
    CDIBPtr same = CompareDIBs(a, testpic::Filled24(4, 3, 100, 100, 100), 1, CompareChannels);
    ASSERT_TRUE(same.IsValid());
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(At(same, 3, 2)[c], 0);

    const int cases[][3] = {{1, 30, 30}, {10, 30, 255}, {8, -30, 240}};
    for (const auto& c : cases) {
        CDIBPtr b = testpic::Filled24(4, 3, 100 + c[1], 100, 100);
        CDIBPtr diff = CompareDIBs(a, b, c[0], CompareChannels);
        ASSERT_TRUE(diff.IsValid());
        EXPECT_EQ(At(diff, 1, 1)[0], c[2]);
        EXPECT_EQ(At(diff, 1, 1)[1], 0);
    }
}

TEST_F(PictureCompareTest, HslModesShowSmallDifferences)
{
    struct Case {
        std::array<int, 3> a, b; // blue, green, red
        int mode;
        bool aGreater;
    };
    const Case cases[] = {
        {{0, 0, 200}, {0, 20, 200}, CompareHue, false},        // hue differs by ~0.017
        {{0, 20, 200}, {0, 0, 200}, CompareHue, true},
        {{60, 60, 200}, {50, 50, 200}, CompareSaturation, false},
        {{0, 0, 204}, {0, 0, 200}, CompareLightness, true},     // lightness differs by ~0.008
    };
    for (const auto& c : cases) {
        CDIBPtr a = testpic::Filled24(2, 2, c.a[0], c.a[1], c.a[2]);
        CDIBPtr b = testpic::Filled24(2, 2, c.b[0], c.b[1], c.b[2]);
        CDIBPtr diff = CompareDIBs(a, b, 10, c.mode);
        ASSERT_TRUE(diff.IsValid());
        const BYTE* p = At(diff, 0, 0);
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(p[0], 0);
        EXPECT_GT(c.aGreater ? p[2] : p[1], 10); // visible, not the 0/255 of a truncated fraction
        EXPECT_LT(c.aGreater ? p[2] : p[1], 255);
        EXPECT_EQ(c.aGreater ? p[1] : p[2], 0);
    }
    CDIBPtr a = testpic::Filled24(2, 2, 0, 0, 200);
    CDIBPtr b = testpic::Filled24(2, 2, 0, 20, 200);
    // Hue is compared the short way round the circle: magenta-red vs. orange-red.
    CDIBPtr magenta = testpic::Filled24(2, 2, 20, 0, 200);
    CDIBPtr round = CompareDIBs(magenta, b, 1, CompareHue);
    ASSERT_TRUE(round.IsValid());
    EXPECT_LT(std::max(At(round, 0, 0)[1], At(round, 0, 0)[2]), 20);
    // A grey against a colour: hue 0 with no saturation.
    CDIBPtr sat = CompareDIBs(testpic::Filled24(2, 2, 90, 90, 90), a, 1, CompareSaturation);
    ASSERT_TRUE(sat.IsValid());
    EXPECT_EQ(At(sat, 0, 0)[1], 255);
}

TEST_F(PictureCompareTest, GreyPicturesUseTheGreyKernel)
{
    CDIBPtr diff = CompareDIBs(testpic::Grey8(5, 5, 10), testpic::Grey8(5, 5, 40), 3, CompareChannels);
    ASSERT_TRUE(diff.IsValid());
    EXPECT_EQ(diff->GetBitCount(), 8);
    EXPECT_EQ(At(diff, 4, 4)[0], 90);
}

TEST_F(PictureCompareTest, MismatchesAndStopsFail)
{
    CDIBPtr a = testpic::Filled24(4, 4, 1, 2, 3);
    EXPECT_FALSE(CompareDIBs(a, testpic::Filled24(4, 5, 1, 2, 3), 1, 3).IsValid());
    EXPECT_FALSE(CompareDIBs(a, testpic::Filled32(4, 4, 1, 2, 3, 4), 1, 3).IsValid());
    EXPECT_FALSE(CompareDIBs(testpic::Filled32(4, 4, 1, 2, 3, 4), testpic::Filled32(4, 4, 1, 2, 3, 4), 1, 3).IsValid());
    EXPECT_FALSE(CompareDIBs(a, a, 1, 3, StopAtOnce, nullptr).IsValid());
    EXPECT_FALSE(DiffGreyImages(testpic::Grey8(4, 4, 0), a, a, 1));
}

} // namespace
