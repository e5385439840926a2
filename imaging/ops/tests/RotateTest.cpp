#include "imaging/ops/RotateDIB.h"
#include "imaging/ops/RotateKernel.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/testing/TestPictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using RotateTest = FactoryTest;

// The whole pixel as one number, for any depth.
std::uint64_t Pixel(const CDIBPtr& dib, std::int32_t x, std::int32_t row)
{
    const int bits = dib->GetBitCount();
    const BYTE* line = dib->GetRow(row);
    if (bits == 1)
        return (line[x >> 3] >> (7 - (x & 7))) & 1;
    if (bits == 4)
        return (line[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
    std::uint64_t value = 0;
    for (int k = 0; k < bits / 8; ++k)
        value |= std::uint64_t(line[x * (bits / 8) + k]) << (8 * k);
    return value;
}

// Every pixel different where the depth allows it.
CDIBPtr Numbered(std::int32_t width, std::int32_t height, int bits)
{
    CDIBPtr dib = testpic::Make(width, height, bits);
    for (std::int32_t row = 0; row < height; ++row) {
        BYTE* line = dib->GetRow(row);
        for (std::int32_t x = 0; x < width; ++x) {
            const int n = row * width + x;
            if (bits == 1)
                line[x >> 3] |= BYTE((n % 3 == 0) << (7 - (x & 7)));
            else if (bits == 4)
                line[x >> 1] |= BYTE((n % 16) << ((x & 1) ? 0 : 4));
            else
                for (int k = 0; k < bits / 8; ++k)
                    line[x * (bits / 8) + k] = BYTE(n * 7 + k * 31 + 1);
        }
    }
    return dib;
}

// Top-down screen position of the source pixel that lands on screen
// position (x, y) of the result; turns are clockwise on screen.
void ScreenSource(int turn, std::int32_t w, std::int32_t h, std::int32_t x, std::int32_t y, std::int32_t& sx,
                  std::int32_t& sy)
{
    switch (turn) {
    case 90: sx = y, sy = h - 1 - x; break;
    case 180: sx = w - 1 - x, sy = h - 1 - y; break;
    case 270: sx = w - 1 - y, sy = x; break;
    default: sx = x, sy = y; break;
    }
}

void ExpectTurned(const CDIBPtr& source, const CDIBPtr& result, int turn)
{
    const std::int32_t w = source->GetWidth(), h = source->GetHeight();
    const bool swapped = turn == 90 || turn == 270;
    ASSERT_EQ(result->GetWidth(), swapped ? h : w);
    ASSERT_EQ(result->GetHeight(), swapped ? w : h);
    ASSERT_EQ(result->GetBitCount(), source->GetBitCount());
    for (std::int32_t y = 0; y < result->GetHeight(); ++y)
        for (std::int32_t x = 0; x < result->GetWidth(); ++x) {
            std::int32_t sx = 0, sy = 0;
            ScreenSource(turn, w, h, x, y, sx, sy);
            ASSERT_EQ(Pixel(result, x, result->GetHeight() - 1 - y), Pixel(source, sx, h - 1 - sy))
                << "turn " << turn << " at " << x << "," << y;
        }
}

TEST_F(RotateTest, EveryDepthAndQuarterTurnMovesPixelsClockwise)
{
    struct Case {
        int angle;
        int turn;
    };
    const Case angles[] = {{0, 0}, {90, 90}, {180, 180}, {270, 270}, {-90, 270}, {-270, 90}, {450, 90}, {-720, 0}};
    for (int bits : {1, 4, 8, 16, 24, 32, 64})
        for (const Case& c : angles) {
            SCOPED_TRACE(testing::Message() << bits << " bpp, angle " << c.angle);
            // Odd sizes leave packed rows with spare bits, which must stay clear.
            const CDIBPtr source = Numbered(11, 5, bits);
            const CDIBPtr result = RotateDIB(source, c.angle);
            ASSERT_TRUE(result.IsValid());
            ExpectTurned(source, result, c.turn);
        }
}

TEST_F(RotateTest, AnglesOffTheQuarterTurnsGiveNothing)
{
    const CDIBPtr source = Numbered(4, 3, 24);
    for (int angle : {45, 1, -1, 89, 359})
        EXPECT_FALSE(RotateDIB(source, angle).IsValid()) << angle;
    EXPECT_FALSE(RotateDIB(CDIBPtr(), 90).IsValid());
}

TEST_F(RotateTest, FourQuarterTurnsOfALargePictureGiveItBack)
{
    // Large enough for every OpenMP thread to take rows.
    const CDIBPtr source = Numbered(613, 401, 24);
    CDIBPtr turned = source;
    for (int i = 0; i < 4; ++i) {
        turned = RotateDIB(turned, 90);
        ASSERT_TRUE(turned.IsValid());
    }
    ExpectTurned(source, turned, 0);
    ExpectTurned(source, RotateDIB(source, 90), 90);
}

TEST_F(RotateTest, FormatAndPaletteAreKept)
{
    const CDIBPtr grey8 = testpic::Grey8(6, 4, 17);
    const CDIBPtr grey16 = testpic::Grey16(6, 4, 4000);
    for (const CDIBPtr& source : {grey8, grey16}) {
        const CDIBPtr result = RotateDIB(source, 270);
        ASSERT_TRUE(result.IsValid());
        EXPECT_EQ(result->GetPixelFormat(), source->GetPixelFormat());
        ASSERT_EQ(result->GetColorCount(), source->GetColorCount());
        for (std::uint32_t i = 0; i < source->GetColorCount(); ++i)
            EXPECT_EQ(result->GetColorTable()[i].rgbGreen, source->GetColorTable()[i].rgbGreen);
    }
}

TEST_F(RotateTest, KernelRefusesDestinationsThatDoNotFitTheTurn)
{
    const CDIBPtr source = Numbered(7, 3, 24);
    struct Case {
        CDIBPtr destination;
        int angle;
    };
    const Case cases[] = {
        {testpic::Make(7, 3, 24), 90},   // not swapped
        {testpic::Make(3, 7, 24), 180},  // swapped
        {testpic::Make(3, 7, 32), 90},   // other depth
        {testpic::Make(3, 7, 24), 30},   // no quarter turn
    };
    for (const Case& c : cases)
        EXPECT_FALSE(RotateKernel(source, c.destination, c.angle)) << c.angle;
}

struct Reports {
    std::vector<int> percents;
    std::size_t stopAfter = SIZE_MAX;
};

int Record(void* context, std::int32_t done, std::int32_t total)
{
    auto* reports = static_cast<Reports*>(context);
    EXPECT_EQ(total, 100);
    reports->percents.push_back(done);
    return reports->percents.size() < reports->stopAfter ? 1 : 0;
}

TEST_F(RotateTest, ProgressRisesInsideTheCallersShare)
{
    Reports reports;
    const CDIBPtr result = RotateDIB(Numbered(300, 200, 8), 90, Record, &reports, 0.5, 0.75);
    ASSERT_TRUE(result.IsValid());
    ASSERT_FALSE(reports.percents.empty());
    EXPECT_GT(reports.percents.front(), 50);
    EXPECT_EQ(reports.percents.back(), 75);
    for (std::size_t i = 1; i < reports.percents.size(); ++i)
        EXPECT_GT(reports.percents[i], reports.percents[i - 1]);
}

TEST_F(RotateTest, StopFromTheCallbackGivesNothing)
{
    // The first report may be the last one when many threads share the rows.
    Reports reports;
    reports.stopAfter = 1;
    EXPECT_FALSE(RotateDIB(Numbered(300, 200, 24), 180, Record, &reports).IsValid());
    EXPECT_EQ(reports.percents.size(), 1u);
}

} // namespace
