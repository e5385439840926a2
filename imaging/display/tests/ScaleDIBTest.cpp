#include "imaging/display/ScaleDIB.h"

#include "imaging/dib/DIB.h"
#include "imaging/testing/TestPictures.h"

#include <gtest/gtest.h>

namespace {

// Blue carries 10 × column, green 10 × storage row.
CDIBPtr Ramp24(std::int32_t w, std::int32_t h)
{
    CDIBPtr dib = testpic::Make(w, h, 24);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
            BYTE* p = testpic::At(dib, x, y);
            p[0] = BYTE(10 * x);
            p[1] = BYTE(10 * y);
            p[2] = 7;
        }
    return dib;
}

CDIBPtr Target24(std::int32_t w, std::int32_t h)
{
    return testpic::Filled24(w, h, 1, 2, 3);
}

TEST(ReduceDIB24, TenToFourAveragesTwoByTwoBlocksAtTheRunStarts)
{
    const CDIBPtr source = Ramp24(10, 10);
    const CDIBPtr target = Target24(4, 4);
    ASSERT_EQ(ReduceDIB24(source, target), 1);
    const int starts[] = {0, 2, 5, 7};
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 4; ++j) {
            const BYTE* p = testpic::At(target, j, k);
            EXPECT_EQ(p[0], 10 * starts[j] + 5) << j << "," << k;
            EXPECT_EQ(p[1], 10 * starts[k] + 5) << j << "," << k;
            EXPECT_EQ(p[2], 7);
        }
}

struct BlockCase {
    std::int32_t factor;
    int side;
};

class ReduceBlocks : public ::testing::TestWithParam<BlockCase> {};

// The block side follows the footprint: its top-left side × side pixels are
// averaged with a truncating shift, whatever lies beyond them.
TEST_P(ReduceBlocks, AverageOnlyTheBlockAtTheFootprintStart)
{
    const auto [factor, side] = GetParam();
    CDIBPtr source = testpic::Filled24(2 * factor, 2 * factor, 0, 0, 0);
    for (std::int32_t y = 0; y < side; ++y)
        for (std::int32_t x = 0; x < side; ++x)
            testpic::At(source, x, y)[0] = BYTE(x + y == 0 ? 203 : 100);
    const CDIBPtr target = Target24(2, 2);
    ASSERT_EQ(ReduceDIB24(source, target), 1);
    const int expected = (203 + 100 * (side * side - 1)) / (side * side);
    EXPECT_EQ(testpic::At(target, 0, 0)[0], expected);
    EXPECT_EQ(testpic::At(target, 1, 1)[0], 0);
}

INSTANTIATE_TEST_SUITE_P(Sides, ReduceBlocks,
                         ::testing::Values(BlockCase{2, 2}, BlockCase{3, 2}, BlockCase{4, 4}, BlockCase{7, 4},
                                           BlockCase{8, 8}, BlockCase{20, 8}));

TEST(ReduceDIB24, EqualWidthSamplesSingleSourcePixelsExactly)
{
    const CDIBPtr source = Ramp24(5, 8);
    const CDIBPtr target = Target24(5, 4);
    ASSERT_EQ(ReduceDIB24(source, target), 1);
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 5; ++j) {
            EXPECT_EQ(testpic::At(target, j, k)[0], 10 * j);
            EXPECT_EQ(testpic::At(target, j, k)[1], 10 * 2 * k);
        }
}

TEST(ReduceDIB24, PaletteSourcesAreDecodedThroughTheirTable)
{
    const RGBQUAD table[2] = {{0, 0, 0, 0}, {40, 80, 120, 0}};
    const CDIBPtr source = CDIBFactory::GetInstance()->GetDIB(16, 4, 1, 2, table);
    for (std::int32_t y = 0; y < 4; ++y)
        testpic::At(source, 0, y)[0] = 0xFF, testpic::At(source, 0, y)[1] = 0xFF; // all 16 pixels set
    const CDIBPtr target = Target24(8, 2);
    ASSERT_EQ(ReduceDIB24(source, target), 1);
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ((std::array<int, 3>{testpic::At(target, j, 1)[0], testpic::At(target, j, 1)[1],
                                      testpic::At(target, j, 1)[2]}),
                  (std::array<int, 3>{40, 80, 120}));
}

TEST(ReduceDIB24, RefusesWithoutWritingAnything)
{
    const CDIBPtr source = Ramp24(8, 8);
    const CDIBPtr wrongDepth = testpic::Filled32(4, 4, 9, 9, 9, 9);
    EXPECT_EQ(ReduceDIB24(source, wrongDepth), 0);
    EXPECT_EQ(testpic::At(wrongDepth, 0, 0)[0], 9);
    EXPECT_EQ(ReduceDIB24(CDIBPtr(), Target24(4, 4)), 0);
    EXPECT_EQ(ReduceDIB24(source, CDIBPtr()), 0);
    // A 16-bit grey source would be read as 5-5-5 colour.
    const CDIBPtr target = Target24(4, 4);
    EXPECT_EQ(ReduceDIB24(testpic::Grey16(8, 8, 0x8000), target), 0);
    EXPECT_EQ(testpic::At(target, 0, 0)[0], 1);
    EXPECT_EQ(ReduceDIB64(source, target), 0);
}

TEST(ReduceDIB64, UsesTheHighByteOfEachSample)
{
    const CDIBPtr source = testpic::Filled64(16, 16, 0x1234, 0x5678, 0x9ABC, 0xFFFF);
    const CDIBPtr target = Target24(3, 5);
    ASSERT_EQ(ReduceDIB64(source, target), 1);
    const BYTE* p = testpic::At(target, 2, 4);
    EXPECT_EQ(p[0], 0x9A);
    EXPECT_EQ(p[1], 0x56);
    EXPECT_EQ(p[2], 0x12);
}

TEST(ReduceGreyDIB8, BlocksAverageTheTableAndSinglePixelsKeepTheirIndex)
{
    CDIBPtr source = testpic::Grey8(8, 8, 0);
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 8; ++x)
            testpic::At(source, x, y)[0] = BYTE(x * 30 + y);
    const CDIBPtr blocks = testpic::Grey8(2, 2, 0);
    ASSERT_EQ(ReduceGreyDIB8(source, blocks), 1);
    // 4 × 4 block at (4, 0): mean of 30x + y over x 4..7, y 0..3 = 165 + 1.5.
    EXPECT_EQ(testpic::At(blocks, 1, 0)[0], 166);
    const CDIBPtr singles = testpic::Grey8(8, 4, 0);
    ASSERT_EQ(ReduceGreyDIB8(source, singles), 1);
    EXPECT_EQ(testpic::At(singles, 3, 2)[0], 3 * 30 + 4);
}

struct ScaleCase {
    const char* name;
    CDIBPtr (*make)();
    SIZE size;
    bool noGrey;
    int resultBits;
};

class ScaleDIBRoutes : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleDIBRoutes, GiveTheExpectedFormatAndKeepAUniformColour)
{
    const ScaleCase& c = GetParam();
    const CDIBPtr source = c.make();
    CDIBPtr out;
    ASSERT_EQ(ScaleDIB(source, out, c.size, c.noGrey), 1) << c.name;
    ASSERT_TRUE(out.IsValid());
    EXPECT_EQ(out->GetWidth(), c.size.cx);
    EXPECT_EQ(out->GetHeight(), c.size.cy);
    EXPECT_EQ(out->GetBitCount(), c.resultBits) << c.name;
    const RGBQUAD centre = out->GetPixelBGRA(c.size.cx / 2, c.size.cy / 2);
    const RGBQUAD expected = source->GetPixelBGRA(0, 0);
    EXPECT_NEAR(centre.rgbBlue, expected.rgbBlue, 1) << c.name;
    EXPECT_NEAR(centre.rgbGreen, expected.rgbGreen, 1) << c.name;
    EXPECT_NEAR(centre.rgbRed, expected.rgbRed, 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Routes, ScaleDIBRoutes,
    ::testing::Values(
        ScaleCase{"grey shrinks", [] { return testpic::Grey8(20, 20, 90); }, {5, 7}, false, 8},
        ScaleCase{"grey, no grey", [] { return testpic::Grey8(20, 20, 90); }, {5, 7}, true, 24},
        ScaleCase{"grey mixed", [] { return testpic::Grey8(20, 20, 90); }, {5, 40}, false, 24},
        ScaleCase{"24 shrinks", [] { return testpic::Filled24(30, 20, 10, 20, 30); }, {7, 3}, false, 24},
        ScaleCase{"24 grows", [] { return testpic::Filled24(6, 4, 10, 20, 30); }, {12, 9}, false, 24},
        ScaleCase{"24 mixed", [] { return testpic::Filled24(6, 40, 10, 20, 30); }, {12, 9}, false, 24},
        ScaleCase{"32 always resampled", [] { return testpic::Filled32(30, 20, 10, 20, 30, 255); }, {7, 3}, false,
                  32},
        ScaleCase{"64 shrinks", [] { return testpic::Filled64(30, 20, 0x3000, 0x2000, 0x1000, 0xFFFF); }, {7, 3},
                  false, 24},
        ScaleCase{"64 mixed", [] { return testpic::Filled64(30, 4, 0x3000, 0x2000, 0x1000, 0xFFFF); }, {7, 9}, false,
                  24}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(ScaleDIB, RefusesEmptySourcesAndSizes)
{
    CDIBPtr out = testpic::Filled24(2, 2, 0, 0, 0);
    EXPECT_EQ(ScaleDIB(CDIBPtr(), out, {4, 4}), 0);
    EXPECT_TRUE(out.IsNull());
    EXPECT_EQ(ScaleDIB(testpic::Filled24(8, 8, 0, 0, 0), out, {0, 4}), 0);
    EXPECT_TRUE(out.IsNull());
}

TEST(ScaleDIB, CanReduceGreyOnlyForGreyLargerInBothDirections)
{
    EXPECT_TRUE(CanReduceGrey(testpic::Grey8(10, 10, 0), {9, 9}));
    EXPECT_FALSE(CanReduceGrey(testpic::Grey8(10, 10, 0), {10, 9}));
    EXPECT_FALSE(CanReduceGrey(testpic::Filled24(10, 10, 0, 0, 0), {5, 5}));
    EXPECT_FALSE(CanReduceGrey(CDIBPtr(), {5, 5}));
}

} // namespace
