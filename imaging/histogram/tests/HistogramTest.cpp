#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/histogram/Histogram.h"
#include "imaging/testing/TestPictures.h"

#include <vector>

namespace {

class HistogramTest : public FactoryTest {
protected:
    // Luminance counts 10 pixels at level 10, 20 at 100 and 10 at 255 in
    // the selected set.
    void LoadLuminanceRamp()
    {
        std::vector<std::int32_t> zero(256), lum(256);
        lum[10] = 10, lum[100] = 20, lum[255] = 10;
        ASSERT_EQ(histogram.LoadSet(zero.data(), zero.data(), zero.data(), lum.data(), 256, 40), 1);
    }
    CHistogram histogram;
};

TEST_F(HistogramTest, SixteenBitCountsAreFoldedByHighByte)
{
    CDIBPtr dib = testpic::Filled64(4, 4, 0x1200, 0x12FF, 0xFF00, 0xFFFF);
    testpic::Words(dib, 0, 0)[0] = 0x13FF;
    ASSERT_EQ(histogram.Compute(dib), 1);
    EXPECT_EQ(histogram.GetBinCount(), 256);
    EXPECT_EQ(histogram.GetRed()[0x12], 15);
    EXPECT_EQ(histogram.GetRed()[0x13], 1);
    EXPECT_EQ(histogram.GetGreen()[0x12], 16);
    EXPECT_EQ(histogram.GetBlue()[0xFF], 16);
    EXPECT_EQ(histogram.GetPixelCount(), 16);
}

TEST_F(HistogramTest, GreyPicturesSetTheGreyFlagAndClipOnLuminance)
{
    CDIBPtr dib = testpic::Grey8(10, 1, 128);
    testpic::At(dib, 0, 0)[0] = 0;
    testpic::At(dib, 1, 0)[0] = 255;
    testpic::At(dib, 2, 0)[0] = 255;
    ASSERT_EQ(histogram.Compute(dib), 1);
    EXPECT_TRUE(histogram.IsGreyPicture());
    double high = -1, low = -1;
    histogram.GetClippedFractions(&high, &low);
    EXPECT_DOUBLE_EQ(high, 0.2);
    EXPECT_DOUBLE_EQ(low, 0.1);

    ASSERT_EQ(histogram.Compute(testpic::Filled24(10, 1, 255, 0, 255)), 1);
    EXPECT_FALSE(histogram.IsGreyPicture());
    histogram.GetClippedFractions(&high, &low);
    EXPECT_DOUBLE_EQ(high, 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(low, 1.0 / 3.0);
}

TEST_F(HistogramTest, ChannelCodesOneAndTwoAreBlueAndGreen)
{
    ASSERT_EQ(histogram.Compute(testpic::Filled24(2, 2, 10, 200, 90)), 1);
    int inside = -1;
    const int channelBin[][2] = {{0, 90}, {1, 10}, {2, 200}};
    for (auto [channel, bin] : channelBin) {
        histogram.GetRangeStatistics(channel, bin, bin, nullptr, nullptr, nullptr, &inside, nullptr, nullptr,
                                     nullptr, nullptr);
        EXPECT_EQ(inside, 4) << "channel " << channel;
    }
}

struct RangeCase {
    int first, last;
    int below, inside, above;
    double percentBelow;
};

class HistogramRange : public HistogramTest, public testing::WithParamInterface<RangeCase> {};

TEST_P(HistogramRange, SplitsCountsAroundTheClampedRange)
{
    LoadLuminanceRamp();
    const RangeCase c = GetParam();
    double pb = -1, pi = -1, pa = -1;
    int below = -1, inside = -1, above = -1, mean = -1, median = -1;
    histogram.GetRangeStatistics(3, c.first, c.last, &pb, &below, &pi, &inside, &pa, &above, &mean, &median);
    EXPECT_EQ(below, c.below);
    EXPECT_EQ(inside, c.inside);
    EXPECT_EQ(above, c.above);
    EXPECT_DOUBLE_EQ(pb, c.percentBelow);
    EXPECT_DOUBLE_EQ(pb + pi + pa, 100.0);
    EXPECT_EQ(mean, (10 * 10 + 20 * 100 + 10 * 255) / 40);
    EXPECT_EQ(median, 99); // the running count stays below 20 up to bin 99
}

INSTANTIATE_TEST_SUITE_P(Ranges, HistogramRange,
                         testing::Values(RangeCase{10, 10, 0, 10, 30, 0.0}, RangeCase{100, 20, 10, 20, 10, 25.0},
                                         RangeCase{0, 255, 0, 40, 0, 0.0}, RangeCase{-5, 9, 0, 0, 40, 0.0},
                                         RangeCase{256, 300, 40, 0, 0, 100.0}));

TEST_F(HistogramTest, PercentilesFromBothEnds)
{
    LoadLuminanceRamp();
    EXPECT_EQ(histogram.FindPercentile(3, 0.25, true), 100);
    EXPECT_EQ(histogram.FindPercentile(3, 0.2, true), 10);
    EXPECT_EQ(histogram.FindPercentile(3, 0.25, false), 100);
    EXPECT_EQ(histogram.FindPercentile(3, 0.2, false), 255);
    EXPECT_EQ(histogram.FindPercentile(3, 1.0, true), 0);
}

TEST_F(HistogramTest, AllDarkPictureHasMedianAndPercentileZero)
{
    ASSERT_EQ(histogram.Compute(testpic::Grey8(4, 4, 0)), 1);
    int median = -1;
    histogram.GetRangeStatistics(3, 0, 255, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &median);
    EXPECT_EQ(median, 0);
    EXPECT_EQ(histogram.FindPercentile(3, 0.5, true), 0);
}

TEST_F(HistogramTest, FailuresInvalidateSets)
{
    std::vector<std::int32_t> t(1000);
    EXPECT_EQ(histogram.LoadSet(t.data(), t.data(), t.data(), t.data(), 1000, 10), 0);
    EXPECT_EQ(histogram.IsValid(), 0);

    ASSERT_EQ(histogram.ComputeSet(testpic::Filled24(2, 2, 1, 1, 1), 1), 1);
    EXPECT_EQ(histogram.Compute(testpic::Make(2, 2, 16)), 0);
    for (int set = 0; set < 3; ++set)
        EXPECT_EQ(histogram.GetSet(set)->IsValid(), 0);
}

TEST_F(HistogramTest, LoadedWideCountsFoldAndCopiesCompareEqual)
{
    std::vector<std::int32_t> wide(65536), zero(65536);
    wide[0x0101] = 3, wide[0x01FE] = 4;
    ASSERT_EQ(histogram.LoadSet(wide.data(), zero.data(), zero.data(), zero.data(), 65536, 7, 2), 1);
    histogram.SelectSet(2);
    EXPECT_EQ(histogram.GetRed()[1], 7);
    EXPECT_EQ(histogram.GetMaxCount(true, false, false, false), 7);
    EXPECT_EQ(histogram.GetMaxCount(false, true, false, false), 0);

    CHistogram copy;
    copy = histogram;
    EXPECT_TRUE(copy == histogram);
    copy.SetValid(2, 0);
    EXPECT_FALSE(copy == histogram);
}

} // namespace
