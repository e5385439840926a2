#include "imaging/retouch/Retouch.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/testing/TestPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using testpic::At;
using testpic::Words;

class RetouchTest : public FactoryTest {};

int StopAtOnce(void*, std::int32_t, std::int32_t) { return 0; }

// 5 × 5 picture of level 40 with one centre pixel of the given level.
CDIBPtr Spot24(int centre)
{
    CDIBPtr dib = testpic::Filled24(5, 5, 40, 40, 40);
    At(dib, 2, 2)[0] = At(dib, 2, 2)[1] = At(dib, 2, 2)[2] = static_cast<BYTE>(centre);
    return dib;
}

struct ConvolveCase {
    bool sharpen;
    int strength;
    int centre;
    int expected;
};

TEST_F(RetouchTest, ConvolutionWeightsFollowTheStrength)
{
    const ConvolveCase cases[] = {
        {false, 100, 100, 40},  // centre weight 0: the neighbours' average
        {false, 0, 100, 88},    // centre 50, divisor 62: (5000 + 480 + 31) / 62
        {true, 100, 100, 190},  // centre 20, divisor 8: (2000 − 480 + 4) / 8
        {true, 0, 100, 112},    // centre 70, divisor 58
        {true, 100, 250, 255},  // overshoot clamps
        {true, 100, 0, 0},      // undershoot clamps
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sharpen " << c.sharpen << " strength " << c.strength);
        CDIBPtr source = Spot24(c.centre);
        CDIBPtr result = c.sharpen ? SharpenDIB(source, c.strength) : SoftenDIB(source, c.strength);
        ASSERT_TRUE(result.IsValid());
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_EQ(At(result, 2, 2)[ch], c.expected);
        EXPECT_EQ(At(result, 0, 2)[0], 40); // border column copied
        EXPECT_EQ(At(source, 2, 2)[0], c.centre);
    }
}

TEST_F(RetouchTest, SixtyFourBitAndGreyPicturesKeepTheirFormat)
{
    CDIBPtr deep = testpic::Filled64(5, 5, 40 * 257, 40 * 257, 40 * 257, 65535);
    Words(deep, 2, 2)[0] = 100 * 257;
    CDIBPtr soft = SoftenDIB(deep, 0);
    ASSERT_TRUE(soft.IsValid());
    EXPECT_EQ(soft->GetPixelFormat(), PF_RGBA64);
    EXPECT_EQ(Words(soft, 2, 2)[0], (50 * 100 * 257 + 12 * 40 * 257 + 31) / 62);
    EXPECT_EQ(Words(soft, 2, 2)[3], 65535);

    CDIBPtr grey = testpic::Grey16(6, 6, 1000);
    CDIBPtr sharp = SharpenDIB(grey, 50);
    ASSERT_TRUE(sharp.IsValid());
    EXPECT_EQ(sharp->GetPixelFormat(), PF_GREY16);
    EXPECT_EQ(Words(sharp, 3, 3)[0], 1000);
}

TEST_F(RetouchTest, ThreeRowsComeBackUnchanged)
{
    CDIBPtr source = testpic::Make(4, 3, 24);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 12; ++x)
            source->GetRow(y)[x] = static_cast<BYTE>(x * 20 + y * 7);
    for (CDIBPtr result : {SoftenDIB(source, 30), SharpenDIB(source, 30)}) {
        ASSERT_TRUE(result.IsValid());
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(0, std::memcmp(result->GetRow(y), source->GetRow(y), 12));
    }
}

TEST_F(RetouchTest, RefusalsGiveEmptyResults)
{
    CDIBPtr picture = Spot24(90);
    EXPECT_FALSE(SoftenDIB(picture, 101).IsValid());
    EXPECT_FALSE(SharpenDIB(picture, -1).IsValid());
    EXPECT_FALSE(SoftenDIB(testpic::Grey8(5, 5, 3), 50).IsValid());
    EXPECT_FALSE(SoftenDIB(CDIBPtr(), 50).IsValid());
    EXPECT_FALSE(SharpenDIB(testpic::Filled24(8, 8, 1, 2, 3), 50, StopAtOnce, nullptr).IsValid());
}

TEST_F(RetouchTest, GammaRangeMapsThroughItsTable)
{
    CDIBPtr ramp = testpic::Make(256, 1, 24);
    for (int x = 0; x < 256; ++x)
        At(ramp, x, 0)[0] = At(ramp, x, 0)[1] = At(ramp, x, 0)[2] = static_cast<BYTE>(x);
    CDIBPtr same = ApplyGammaRangeDIB(ramp, 1.0f, 256, 0);
    ASSERT_TRUE(same.IsValid());
    for (int x = 0; x < 256; ++x)
        ASSERT_EQ(At(same, x, 0)[1], x);

    CDIBPtr squeezed = ApplyGammaRangeDIB(ramp, 2.0f, 200, 50);
    ASSERT_TRUE(squeezed.IsValid());
    EXPECT_EQ(At(squeezed, 0, 0)[0], 50);
    EXPECT_EQ(At(squeezed, 64, 0)[2], static_cast<int>(std::sqrt(64 / 255.0) * 255 * 150 / 256 + 50.5));

    EXPECT_FALSE(ApplyGammaRangeDIB(ramp, 0.0f, 256, 0).IsValid());
    // Only 24 bpp rows can be read as such.
    EXPECT_FALSE(ApplyGammaRangeDIB(testpic::Filled32(4, 4, 1, 2, 3, 4), 1.0f, 256, 0).IsValid());
}

TEST_F(RetouchTest, ColorizePullsTowardTheColour)
{
    struct Case {
        int strength;
        BYTE b, g, r;
        int expectB, expectG, expectR;
    };
    const Case cases[] = {
        {100, 128, 128, 128, 100, 100, 100}, // grey of the same luminance: unchanged
        {100, 0, 0, 255, 0, 0, 255},         // L = 76: red × 3.36 clamps, the others vanish
        {50, 0, 0, 255, 50, 50, 217},
        {0, 0, 0, 255, 100, 100, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strength);
        CDIBPtr result = ColorizeDIB(testpic::Filled24(3, 3, 100, 100, 100), c.strength, c.b, c.g, c.r);
        ASSERT_TRUE(result.IsValid());
        EXPECT_EQ(At(result, 1, 1)[0], c.expectB);
        EXPECT_EQ(At(result, 1, 1)[1], c.expectG);
        EXPECT_EQ(At(result, 1, 1)[2], c.expectR);
    }
    // 64 bpp samples are red, green, blue, alpha; alpha stays.
    CDIBPtr deep = ColorizeDIB(testpic::Filled64(2, 2, 25700, 25700, 25700, 1234), 100, 0, 0, 255);
    ASSERT_TRUE(deep.IsValid());
    EXPECT_EQ(Words(deep, 0, 0)[0], 65535);
    EXPECT_EQ(Words(deep, 0, 0)[2], 0);
    EXPECT_EQ(Words(deep, 0, 0)[3], 1234);
    EXPECT_FALSE(ColorizeDIB(testpic::Grey8(2, 2, 9), 100, 1, 2, 3).IsValid());
}

TEST_F(RetouchTest, MaskDifferencesMarkDisagreement)
{
    struct Case {
        int mask, source;
        int expectRed;
    };
    const COLORREF a = RGB(11, 0, 0), b = RGB(22, 0, 0);
    const Case cases[] = {{255, 200, 11}, {255, 255, 255}, {0, 5, 22}, {0, 0, 0}, {128, 7, 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mask << "/" << c.source);
        CDIBPtr source = testpic::Filled24(2, 2, c.source, c.source, c.source);
        // A grey mask is accepted and compared as 24 bpp.
        CDIBPtr result = MarkMaskDifferencesDIB(source, testpic::Grey8(2, 2, c.mask), a, b);
        ASSERT_TRUE(result.IsValid());
        EXPECT_EQ(At(result, 1, 0)[2], c.expectRed);
    }
    EXPECT_FALSE(MarkMaskDifferencesDIB(testpic::Filled24(2, 2, 0, 0, 0), testpic::Grey8(3, 2, 0), a, b).IsValid());
    EXPECT_FALSE(MarkMaskDifferencesDIB(testpic::Grey8(2, 2, 0), testpic::Grey8(2, 2, 0), a, b).IsValid());
}

TEST_F(RetouchTest, MaskOutlineMarksOnlyTheEdge)
{
    CDIBPtr mask = testpic::Grey8(7, 7, 0);
    for (int y = 1; y <= 5; ++y)
        for (int x = 1; x <= 5; ++x)
            At(mask, x, y)[0] = 255;
    At(mask, 0, 0)[0] = 255;
    CDIBPtr target = testpic::Grey8(7, 7, 1);
    EXPECT_EQ(MarkMaskOutline(mask, target), 1);
    EXPECT_EQ(At(target, 1, 1)[0], 80); // edge of the square
    EXPECT_EQ(At(target, 3, 3)[0], 1);  // inside: neighbours sum to 2040
    EXPECT_EQ(At(target, 0, 0)[0], 1);  // border never touched
    EXPECT_EQ(MarkMaskOutline(mask, testpic::Grey8(6, 7, 0)), 0);
}

TEST_F(RetouchTest, OffsetMapMovesEveryChannel)
{
    const int cases[][3] = {{98, 100, 100}, {0, 50, 0}, {0, 100, 2}, {255, 200, 255}, {100, 7, 9}};
    for (const auto& c : cases) {
        CDIBPtr picture = testpic::Filled24(3, 2, c[1], c[1], c[1]);
        ASSERT_EQ(AddOffsetMap24(picture, testpic::Grey8(3, 2, c[0])), 1);
        EXPECT_EQ(At(picture, 2, 1)[1], c[2]) << c[0] << " " << c[1];
    }
    EXPECT_EQ(AddOffsetMap24(testpic::Filled24(3, 2, 0, 0, 0), testpic::Grey8(2, 2, 0)), 0);
}

} // namespace
