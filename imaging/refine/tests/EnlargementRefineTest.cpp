#include "imaging/refine/EnlargementRefine.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/resample/CubicResample.h"
#include "imaging/testing/TestPictures.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using testpic::At;
using testpic::Words;

class EnlargementRefineTest : public FactoryTest {};

RefinePicture Describe(const CDIBPtr& dib)
{
    return {dib->GetRow(0), dib->GetStride(), dib->GetWidth(), dib->GetHeight()};
}

RefineResult Refine(const CDIBPtr& source, const CDIBPtr& destination, bool skin = false, float sharpness = 1.0f,
                    ConvertCallback progress = nullptr, void* context = nullptr)
{
    const auto refine = source->GetBitCount() == 24 ? RefineEnlargement8 : RefineEnlargement16;
    return refine(Describe(source), Describe(destination), destination->GetHeight() - 1, destination->GetHeight(),
                  skin, sharpness, progress, context);
}

int Level(const CDIBPtr& dib, std::int32_t x, std::int32_t y, int channel)
{
    return dib->GetBitCount() == 24 ? At(dib, x, y)[channel] : Words(dib, x, y)[channel];
}

// 16 × 16 source, level low left of column 8 and high from it on.
CDIBPtr VerticalStep(int bits, int low, int high)
{
    CDIBPtr dib = testpic::Make(16, 16, bits);
    for (std::int32_t y = 0; y < 16; ++y)
        for (std::int32_t x = 0; x < 16; ++x)
            for (int c = 0; c < 3; ++c) {
                const int v = x < 8 ? low : high;
                if (bits == 24)
                    At(dib, x, y)[c] = BYTE(v);
                else
                    Words(dib, x, y)[c] = std::uint16_t(v * 257);
            }
    return dib;
}

// A stand-in for a soft cubic result of VerticalStep enlarged to 64 × 64: a
// linear ramp over source columns 6 … 10.
CDIBPtr SoftStep(int low, int high)
{
    CDIBPtr dib = testpic::Make(64, 64, 24);
    for (std::int32_t y = 0; y < 64; ++y)
        for (std::int32_t x = 0; x < 64; ++x) {
            const double t = std::clamp((x - 24) / 16.0, 0.0, 1.0);
            for (int c = 0; c < 3; ++c)
                At(dib, x, y)[c] = BYTE(low + t * (high - low) + 0.5);
        }
    return dib;
}

TEST_F(EnlargementRefineTest, FlatSourceKeepsTheCubicValues)
{
    for (int bits : {24, 64}) {
        SCOPED_TRACE(bits);
        const CDIBPtr source = bits == 24 ? testpic::Filled24(16, 16, 90, 90, 90)
                                          : testpic::Filled64(16, 16, 90 * 257, 90 * 257, 90 * 257, 65535);
        const CDIBPtr destination = bits == 24 ? testpic::Filled24(40, 40, 31, 32, 33)
                                               : testpic::Filled64(40, 40, 31, 32, 33, 65535);
        ASSERT_EQ(Refine(source, destination), RefineDone);
        for (std::int32_t y = 0; y < 40; ++y)
            for (std::int32_t x = 0; x < 40; ++x) {
                ASSERT_EQ(Level(destination, x, y, 0), 31);
                ASSERT_EQ(Level(destination, x, y, 2), 33);
                if (bits == 64) {
                    ASSERT_EQ(Words(destination, x, y)[3], 0) << "visited pixels carry 0 in the fourth sample";
                }
            }
    }
}

TEST_F(EnlargementRefineTest, StepEdgeIsSharpenedAcrossAndKeptAlong)
{
    const CDIBPtr source = VerticalStep(24, 40, 200);
    const CDIBPtr destination = SoftStep(40, 200);
    const auto between = [&](std::int32_t y) {
        int count = 0;
        for (std::int32_t x = 0; x < 64; ++x)
            count += At(destination, x, y)[1] > 60 && At(destination, x, y)[1] < 180;
        return count;
    };
    const int softWidth = between(32);
    ASSERT_EQ(Refine(source, destination, false, 1.5f), RefineDone);
    EXPECT_LT(between(32), softWidth);
    for (std::int32_t y = 0; y < 64; ++y)
        for (std::int32_t x = 0; x < 64; ++x) {
            // The edge runs along the rows: every row ends up alike, and the
            // limiter keeps values from rising past the bright side.
            ASSERT_EQ(At(destination, x, y)[1], At(destination, x, 32)[1]) << x << "," << y;
            ASSERT_LE(At(destination, x, y)[1], 201);
        }
    // Far from the edge the levels stay those of the source.
    EXPECT_EQ(At(destination, 2, 10)[0], 40);
    EXPECT_EQ(At(destination, 60, 10)[2], 200);
}

TEST_F(EnlargementRefineTest, SkinGuardRaisesTheActivityThreshold)
{
    // Hue about 135° and chroma about 43 on the logarithmic level scale: the
    // guard's most protected range, threshold 24 instead of 8.
    const int blue = 74, green = 104, red = 200;
    CDIBPtr source = testpic::Make(16, 16, 24);
    for (std::int32_t y = 0; y < 16; ++y)
        for (std::int32_t x = 0; x < 16; ++x) {
            // A gentle ramp: a 3 × 3 range of 12 levels, above the plain
            // threshold and below the skin one.
            const int ramp = 6 * (x - 8);
            At(source, x, y)[0] = BYTE(blue + ramp);
            At(source, x, y)[1] = BYTE(green + ramp);
            At(source, x, y)[2] = BYTE(red + ramp);
        }
    const auto changedPixels = [&](bool skin) {
        const CDIBPtr destination = testpic::Filled24(48, 48, blue, green, red);
        EXPECT_EQ(Refine(source, destination, skin), RefineDone);
        int changed = 0;
        for (std::int32_t y = 0; y < 48; ++y)
            for (std::int32_t x = 0; x < 48; ++x)
                changed += At(destination, x, y)[0] != blue || At(destination, x, y)[1] != green ||
                           At(destination, x, y)[2] != red;
        return changed;
    };
    EXPECT_GT(changedPixels(false), 0);
    EXPECT_EQ(changedPixels(true), 0);
}

struct ProgressLog {
    std::vector<std::int32_t> done;
    std::int32_t total = 0;
    int stopAfter = -1;
};

int Record(void* context, std::int32_t done, std::int32_t total)
{
    auto* log = static_cast<ProgressLog*>(context);
    log->done.push_back(done);
    log->total = total;
    return static_cast<int>(log->done.size()) != log->stopAfter;
}

TEST_F(EnlargementRefineTest, ProgressContinuesTheCubicCountAndStopLeavesRowsUnvisited)
{
    const CDIBPtr source = testpic::Filled64(10, 10, 1, 2, 3, 65535);
    const CDIBPtr destination = testpic::Filled64(20, 12, 1, 2, 3, 65535);
    ProgressLog all;
    ASSERT_EQ(Refine(source, destination, false, 1.0f, Record, &all), RefineDone);
    ASSERT_EQ(all.done.size(), 12u);
    EXPECT_EQ(all.total, 60);
    EXPECT_EQ(all.done.front(), 60 - 4 * 11);
    EXPECT_EQ(all.done.back(), 60);

    const CDIBPtr stopped = testpic::Filled64(20, 12, 1, 2, 3, 65535);
    ProgressLog first;
    first.stopAfter = 1;
    ASSERT_EQ(Refine(source, stopped, false, 1.0f, Record, &first), RefineStopped);
    EXPECT_EQ(Words(stopped, 5, 11)[3], 0);
    EXPECT_EQ(Words(stopped, 5, 10)[3], 65535);
}

TEST_F(EnlargementRefineTest, SmallPicturesAreRefusedUntouched)
{
    const std::array<std::array<int, 4>, 3> sizes = {{{7, 16, 32, 32}, {16, 16, 32, 7}, {16, 7, 32, 32}}};
    for (const auto& s : sizes) {
        const CDIBPtr source = VerticalStep(24, 0, 255);
        const CDIBPtr small = testpic::Filled24(s[0], s[1], 0, 0, 0);
        const CDIBPtr destination = testpic::Filled24(s[2], s[3], 9, 9, 9);
        const CDIBPtr from = s[0] == 16 && s[1] == 16 ? source : small;
        EXPECT_EQ(Refine(from, destination), RefineRefused);
        EXPECT_EQ(At(destination, 0, 0)[0], 9);
    }
}

TEST_F(EnlargementRefineTest, CubicEnlargementRunsTheRefinement)
{
    for (int bits : {24, 64}) {
        SCOPED_TRACE(bits);
        const CDIBPtr source = VerticalStep(bits, 40, 200);
        const CDIBPtr destination = testpic::Make(64, 64, bits);
        ProgressLog log;
        ASSERT_EQ(ResampleDIBCubic(source, destination, 1.0f, 1, Record, &log), 1);
        EXPECT_EQ(log.done.back(), log.total);
        EXPECT_EQ(log.total, 5 * 64);
        const int unit = bits == 24 ? 1 : 257;
        // Rows 20 and 40 sit at the same phase of the 4× grid; float weights of
        // the 16-bit passes may truncate one level lower.
        const int slack = bits == 24 ? 0 : 1;
        for (std::int32_t x = 0; x < 64; ++x)
            ASSERT_NEAR(Level(destination, x, 20, 1), Level(destination, x, 40, 1), slack);
        EXPECT_NEAR(Level(destination, 3, 20, 1), 40 * unit, slack);
        EXPECT_NEAR(Level(destination, 60, 20, 1), 200 * unit, slack);
    }
}

} // namespace
