#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/histogram/Histogram.h"
#include "imaging/histogram/HistogramRecord.h"
#include "imaging/levels/AutoLevels.h"
#include "imaging/testing/TestPictures.h"

#include <cmath>

namespace {

using AutoLevelsTest = FactoryTest;

// Grey levels 12 (bottom row), 100 and 200 (top row) in a 10 x 3 picture.
CDIBPtr ThreeLevels(int bits)
{
    CDIBPtr dib = bits == 8 ? testpic::Grey8(10, 3, 100) : testpic::Filled24(10, 3, 100, 100, 100);
    const int bytes = bits / 8;
    for (int x = 0; x < 10; ++x) {
        std::memset(testpic::At(dib, x, 0), 12, bytes);
        std::memset(testpic::At(dib, x, 2), 200, bytes);
    }
    return dib;
}

TEST_F(AutoLevelsTest, ClipPointsLieJustInsideTheCountedLevels)
{
    ExposureBrightnessSettings settings;
    int white = -1;
    ASSERT_EQ(AutoLevelsGrey(ThreeLevels(8), &settings, &white, 0.0, 0.0), 1);
    EXPECT_EQ(settings.BlackPoint, 13);
    EXPECT_EQ(white, 199);

    // 10 % of 30 pixels is 3: still inside the darkest level.
    ASSERT_EQ(AutoLevelsGrey(ThreeLevels(24), &settings, &white, 10.0, 40.0), 1);
    EXPECT_EQ(settings.BlackPoint, 13);
    EXPECT_EQ(white, 99);
}

TEST_F(AutoLevelsTest, SixteenBitGreyPointsAreInSixteenBitUnits)
{
    CDIBPtr dib = testpic::Grey16(4, 2, 0x4000);
    testpic::Words(dib, 0, 0)[0] = 0x0A00;
    ExposureBrightnessSettings settings;
    int white = 0;
    ASSERT_EQ(AutoLevelsGrey(dib, &settings, &white, 0.0, 0.0), 1);
    EXPECT_EQ(settings.BlackPoint, 11 * 256);
    EXPECT_EQ(white, 0x3F * 256);
}

// Pictures without enough pixels to clip used to send the searches past the
// ends of the tables; now they report that no levels were found.
TEST_F(AutoLevelsTest, SearchesThatFindNoLevelFailAndWriteNothing)
{
    ExposureBrightnessSettings settings;
    settings.BlackPoint = 5;
    int white = 7;
    EXPECT_EQ(AutoLevelsGrey(ThreeLevels(8), &settings, &white, 100.0, 0.0), 0);
    EXPECT_EQ(settings.BlackPoint, 5);
    EXPECT_EQ(white, 7);

    ColourPoints points;
    EXPECT_EQ(AutoColorPoints(testpic::Filled24(2, 2, 1, 1, 1), points, 100.0, 0.0), 0);

    double exposure = 3.0;
    int contrast = 9;
    EXPECT_EQ(ComputeAutoExposure(testpic::Filled24(4, 4, 0, 0, 0), &exposure, &contrast, 0.1), 0);
    EXPECT_EQ(exposure, 3.0);
    EXPECT_EQ(contrast, 9);
}

TEST_F(AutoLevelsTest, ChannelPointsFromRecordsAndHistogramsAgree)
{
    CDIBPtr dib = testpic::Filled24(10, 1, 30, 60, 90);
    std::memset(testpic::At(dib, 0, 0), 250, 3);
    HistogramRecord record;
    ASSERT_EQ(record.Compute(dib), 1);
    int rb = -1, rw = -1, gb = -1, gw = -1, bb = -1, bw = -1;
    ASSERT_EQ(AutoLevelsChannels(dib->GetBitmapInfo()->bmiHeader, &rb, &rw, &gb, &gw, &bb, &bw, &record, 0.0, 0.0), 1);
    EXPECT_EQ(rb, 91);
    EXPECT_EQ(rw, 249);
    EXPECT_EQ(bb, 31);

    CHistogram histogram;
    ASSERT_EQ(histogram.Compute(dib), 1);
    int hrb = -1, hrw = -1, hgb, hgw, hbb, hbw;
    ASSERT_EQ(AutoLevelsFromCHistogram(histogram, &hrb, &hrw, &hgb, &hgw, &hbb, &hbw, 0.0, 0.0), 1);
    EXPECT_EQ(hrb, rb);
    EXPECT_EQ(hrw, rw);

    // A uniform channel has its white below its black; it is corrected to black + 1.
    ASSERT_EQ(AutoLevelsChannels(dib->GetBitmapInfo()->bmiHeader, &rb, &rw, &gb, &gw, &bb, &bw, &record, 0.0, 50.0), 1);
    EXPECT_EQ(rw, rb + 1);
}

TEST_F(AutoLevelsTest, LuminancePointsOfWidePicturesUseSixteenBitBins)
{
    CDIBPtr dib = testpic::Filled64(4, 1, 20000, 20000, 20000, 65535);
    testpic::Words(dib, 0, 0)[1] = 30000;
    HistogramRecord record;
    ASSERT_EQ(record.Compute(dib), 1);
    int black = -1, white = -1;
    ASSERT_EQ(AutoLevelsLuminance(dib, &black, &white, &record, 0.0, 0.0), 1);
    EXPECT_EQ(black, 20001);
    EXPECT_EQ(white, (299 * 20000 + 587 * 30000 + 114 * 20000) / 1000 - 1);
    EXPECT_EQ(AutoLevelsLuminance(dib, &black, &white, nullptr, 0.0, 0.0), 0);
}

TEST_F(AutoLevelsTest, ColourPointsAreTheMeansOfTheExtremeBins)
{
    CDIBPtr dib = testpic::Filled24(4, 1, 100, 100, 100);
    std::memset(testpic::At(dib, 0, 0), 0, 3);
    BYTE* bright = testpic::At(dib, 1, 0);
    bright[0] = 250, bright[1] = 200, bright[2] = 150; // sum 600
    BYTE* bright2 = testpic::At(dib, 2, 0);
    bright2[0] = 150, bright2[1] = 200, bright2[2] = 250;
    ColourPoints points;
    ASSERT_EQ(AutoColorPoints(dib, points, 0.0, 0.0), 1);
    EXPECT_EQ(points.dark[0], 0);
    EXPECT_EQ(points.dark[1], 0);
    EXPECT_EQ(points.dark[2], 0);
    EXPECT_EQ(points.bright[0], 200); // red (150 + 250) / 2
    EXPECT_EQ(points.bright[1], 200);
    EXPECT_EQ(points.bright[2], 200);
    EXPECT_EQ(AutoColorPoints(testpic::Make(2, 2, 16), points, 0.0, 0.0), 0);
}

TEST_F(AutoLevelsTest, AutoExposureBringsThePercentileToWhite)
{
    CDIBPtr dib = testpic::Filled24(10, 10, 64, 64, 64);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 10; ++x)
            std::memset(testpic::At(dib, x, y), 128, 3);
    double exposure = 0;
    int contrast = 40;
    ASSERT_EQ(ComputeAutoExposure(dib, &exposure, &contrast, 0.1), 1);
    EXPECT_EQ(contrast, 0);
    // Level 127 of 256 is the brightest with more than 0.1 % above it.
    const double linear = std::pow((127.0 / 256 + 0.055) / 1.055, 2.4);
    EXPECT_NEAR(std::exp2(exposure) * linear, 1.0, 1e-12);
}

} // namespace
