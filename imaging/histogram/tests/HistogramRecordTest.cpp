#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/histogram/HistogramRecord.h"
#include "imaging/testing/TestPictures.h"

#include <numeric>

namespace {

using HistogramRecordTest = FactoryTest;

TEST_F(HistogramRecordTest, ClearedRecordIsValidForNothing)
{
    HistogramRecord record;
    ASSERT_EQ(record.Compute(testpic::Filled24(4, 4, 1, 2, 3)), 1);
    record.Clear();
    EXPECT_EQ(record.IsValidFor(0, 0, true), 0);
    EXPECT_EQ(record.Luminance(), nullptr);
}

TEST_F(HistogramRecordTest, ValidOnlyForTheCountedSize)
{
    HistogramRecord record;
    ASSERT_EQ(record.Compute(testpic::Filled24(640, 480, 1, 2, 3)), 1);
    EXPECT_EQ(record.IsValidFor(640, 480, false), 1);
    EXPECT_EQ(record.IsValidFor(480, 640, false), 0);
    EXPECT_EQ(record.IsValidFor(480, 640, true), 1);
}

TEST_F(HistogramRecordTest, GreyPicturesFillOnlyLuminance)
{
    HistogramRecord record;
    ASSERT_EQ(record.Compute(testpic::Grey8(8, 2, 40)), 1);
    EXPECT_EQ(record.GetBinCount(), 256);
    EXPECT_EQ(record.Luminance()[40], 16);
    EXPECT_EQ(std::accumulate(record.Red(), record.Red() + 256, 0), 0);
    EXPECT_EQ(std::accumulate(record.Green(), record.Green() + 256, 0), 0);
    EXPECT_EQ(std::accumulate(record.Blue(), record.Blue() + 256, 0), 0);
}

TEST_F(HistogramRecordTest, SixteenBitGreyUsesWideArraysWithHighByteCounts)
{
    HistogramRecord record;
    ASSERT_EQ(record.Compute(testpic::Grey16(4, 4, 0x8040)), 1);
    ASSERT_EQ(record.GetBinCount(), 65536);
    EXPECT_EQ(record.Luminance()[0x80], 16);
    EXPECT_EQ(std::accumulate(record.Luminance() + 256, record.Luminance() + 65536, 0), 0);
}

// A record first sized for 256 bins must grow before 16-bit samples are
// counted into it, and shrink back for an 8-bit picture.
TEST_F(HistogramRecordTest, ResizesItsArraysWhenTheBinCountChanges)
{
    HistogramRecord record;
    ASSERT_EQ(record.Compute(testpic::Filled24(4, 4, 1, 2, 3)), 1);
    ASSERT_EQ(record.Compute(testpic::Filled64(4, 4, 65535, 60000, 50000, 0)), 1);
    EXPECT_EQ(record.GetBinCount(), 65536);
    EXPECT_EQ(record.Red()[65535], 16);
    EXPECT_EQ(record.Green()[60000], 16);
    ASSERT_EQ(record.Compute(testpic::Filled24(2, 2, 1, 2, 3)), 1);
    EXPECT_EQ(record.GetBinCount(), 256);
    EXPECT_EQ(record.Red()[3], 4);
}

TEST_F(HistogramRecordTest, CancelledCountIsNotValid)
{
    HistogramRecord record;
    auto cancel = [](void*, std::int32_t, std::int32_t) { return 0; };
    EXPECT_EQ(record.Compute(testpic::Filled24(4, 4, 1, 2, 3), cancel, nullptr), 0);
    EXPECT_EQ(record.IsValidFor(4, 4, false), 0);
    EXPECT_EQ(record.IsValidFor(4, 4, true), 0);
}

TEST_F(HistogramRecordTest, UnsupportedPicturesFail)
{
    HistogramRecord record;
    EXPECT_EQ(record.Compute(CDIBPtr()), 0);
    EXPECT_EQ(record.Compute(testpic::Make(4, 4, 16)), 0);
    EXPECT_EQ(record.IsValidFor(4, 4, true), 0);
}

} // namespace
