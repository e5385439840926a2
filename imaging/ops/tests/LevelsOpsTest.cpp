#include "imaging/ops/LevelsOps.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/histogram/HistogramRecord.h"
#include "imaging/testing/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using LevelsOpsTest = FactoryTest;

// Samples rising from low to high along each row; 24-bit pictures get the
// same ramp in every channel shifted per channel so that each needs its own
// points.
CDIBPtr Ramp(int bits, int low, int high)
{
    const CDIBPtr dib = bits == 8 ? CDIBFactory::GetInstance()->GetGreyDIB8(101, 4) : testpic::Make(101, 4, bits);
    for (std::int32_t row = 0; row < 4; ++row)
        for (std::int32_t x = 0; x < 101; ++x) {
            const int value = low + (high - low) * x / 100;
            for (int k = 0; k < bits / 8; ++k)
                testpic::At(dib, x, row)[k] = BYTE(k == 3 ? 255 : std::max(0, value - 10 * k));
        }
    return dib;
}

struct Range {
    int low = 255;
    int high = 0;
};

Range ChannelRange(const CDIBPtr& dib, int channel)
{
    Range r;
    for (std::int32_t row = 0; row < dib->GetHeight(); ++row)
        for (std::int32_t x = 0; x < dib->GetWidth(); ++x) {
            r.low = std::min<int>(r.low, testpic::At(dib, x, row)[channel]);
            r.high = std::max<int>(r.high, testpic::At(dib, x, row)[channel]);
        }
    return r;
}

TEST_F(LevelsOpsTest, ResultsKeepTheSourceFormatOrAreRefused)
{
    ExposureBrightnessSettings settings;
    settings.BlackPoint = 20;
    const ChannelLevels levels;
    struct Case {
        const char* name;
        CDIBPtr source;
        bool exposure;
        bool channels;
    };
    const Case cases[] = {
        {"grey 8", testpic::Grey8(5, 4, 90), true, false},
        {"grey 16", testpic::Grey16(5, 4, 9000), true, false},
        {"24", testpic::Filled24(5, 4, 1, 2, 3), true, true},
        {"32", testpic::Filled32(5, 4, 1, 2, 3, 4), true, true},
        {"64", testpic::Filled64(5, 4, 1, 2, 3, 4), true, true},
        {"1", testpic::Make(5, 4, 1), false, false},
        {"4", testpic::Make(5, 4, 4), false, false},
    };
    for (const Case& c : cases) {
        const CDIBPtr exposed = ApplyExposureBrightnessDIB(c.source, settings);
        const CDIBPtr levelled = ApplyChannelLevelsDIB(c.source, levels, levels, levels);
        EXPECT_EQ(exposed.IsValid(), c.exposure) << c.name;
        EXPECT_EQ(levelled.IsValid(), c.channels) << c.name;
        for (const CDIBPtr& result : {exposed, levelled})
            if (result.IsValid()) {
                EXPECT_EQ(result->GetPixelFormat(), c.source->GetPixelFormat()) << c.name;
                EXPECT_TRUE(result->SameSize(c.source)) << c.name;
            }
    }
}

TEST_F(LevelsOpsTest, ChannelLevelsStretchEachChannelAndLeaveTheSource)
{
    const CDIBPtr source = testpic::Filled24(3, 3, 100, 100, 100);
    ChannelLevels red, other;
    red.Black = 50;
    red.White = 150;
    const CDIBPtr result = ApplyChannelLevelsDIB(source, red, other, other);
    ASSERT_TRUE(result.IsValid());
    EXPECT_NEAR(testpic::At(result, 1, 1)[2], 128, 1);
    EXPECT_EQ(testpic::At(result, 1, 1)[0], 100);
    EXPECT_EQ(testpic::At(source, 1, 1)[2], 100);
}

using AutoLevels = std::function<CDIBPtr(const CDIBPtr&)>;

TEST_F(LevelsOpsTest, AutomaticLevelsSpreadRampsToTheFullRange)
{
    struct Case {
        const char* name;
        int bits;
        AutoLevels run;
    };
    const Case cases[] = {
        {"auto grey", 8, [](const CDIBPtr& s) { return AutoLevelsDIB(s, 0.0, 0.0); }},
        {"auto colour", 24, [](const CDIBPtr& s) { return AutoLevelsDIB(s, 0.0, 0.0); }},
        {"grey", 8, [](const CDIBPtr& s) { return AutoLevelsGreyDIB(s, 0.0, 0.0); }},
        {"histogram colour", 24,
         [](const CDIBPtr& s) {
             HistogramRecord record;
             return record.Compute(s) ? AutoLevelsFromHistogramDIB(s, 0.0, 0.0, record) : CDIBPtr();
         }},
        {"histogram grey", 8,
         [](const CDIBPtr& s) {
             HistogramRecord record;
             return record.Compute(s) ? AutoLevelsGreyFromHistogramDIB(s, 0.0, 0.0, record) : CDIBPtr();
         }},
    };
    for (const Case& c : cases) {
        const CDIBPtr source = Ramp(c.bits, 60, 180);
        const CDIBPtr result = c.run(source);
        ASSERT_TRUE(result.IsValid()) << c.name;
        EXPECT_EQ(result->GetPixelFormat(), source->GetPixelFormat()) << c.name;
        for (int channel = 0; channel < c.bits / 8; ++channel) {
            const Range range = ChannelRange(result, channel);
            EXPECT_LE(range.low, 2) << c.name << " channel " << channel;
            EXPECT_GE(range.high, 253) << c.name << " channel " << channel;
        }
        EXPECT_EQ(ChannelRange(source, 0).low, 60) << c.name;
    }
}

TEST_F(LevelsOpsTest, AutomaticLevelsRefuseWhatTheyCannotMeasure)
{
    HistogramRecord empty;
    const CDIBPtr alpha = testpic::Filled32(8, 8, 1, 2, 3, 4);
    EXPECT_FALSE(AutoLevelsDIB(alpha, 0.5, 0.5).IsValid());
    EXPECT_FALSE(AutoLevelsDIB(testpic::Make(8, 8, 4), 0.5, 0.5).IsValid());
    EXPECT_FALSE(AutoLevelsDIB(CDIBPtr(), 0.5, 0.5).IsValid());
    EXPECT_FALSE(AutoLevelsFromHistogramDIB(testpic::Filled24(8, 8, 1, 2, 3), 0.5, 0.5, empty).IsValid());
    EXPECT_FALSE(AutoLevelsGreyFromHistogramDIB(testpic::Grey8(8, 8, 1), 0.5, 0.5, empty).IsValid());
    EXPECT_FALSE(AutoLevelsFromHistogramDIB(testpic::Make(8, 8, 16, true), 0.5, 0.5, empty).IsValid());
}

int StopAtOnce(void*, std::int32_t, std::int32_t)
{
    return 0;
}

TEST_F(LevelsOpsTest, StopFromTheCallbackGivesNothing)
{
    const CDIBPtr grey = Ramp(8, 60, 180);
    const CDIBPtr colour = Ramp(24, 60, 180);
    EXPECT_FALSE(AutoLevelsDIB(grey, 0.0, 0.0, StopAtOnce).IsValid());
    EXPECT_FALSE(AutoLevelsDIB(colour, 0.0, 0.0, StopAtOnce).IsValid());
    EXPECT_FALSE(ApplyExposureBrightnessDIB(colour, ExposureBrightnessSettings(), StopAtOnce).IsValid());
}

} // namespace
