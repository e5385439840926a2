#include "imaging/ops/ScaledCopies.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/testing/TestPictures.h"

#include <gtest/gtest.h>

namespace {

using ScaledCopiesTest = FactoryTest;

// Canvas rows counted from the top, as the rectangle counts them.
const BYTE* Screen(const CDIBPtr& dib, std::int32_t x, std::int32_t y)
{
    return testpic::At(dib, x, dib->GetHeight() - 1 - y);
}

bool Inside(const RECT& r, std::int32_t x, std::int32_t y)
{
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

TEST_F(ScaledCopiesTest, CanvasDepthFollowsThePictureAndTheFill)
{
    struct Case {
        const char* name;
        CDIBPtr source;
        COLORREF fill;
        int format; // 0: no canvas
    };
    const Case cases[] = {
        {"grey on grey", testpic::Grey8(30, 20, 200), RGB(9, 9, 9), PF_GREY8},
        {"grey on colour", testpic::Grey8(30, 20, 200), RGB(9, 8, 7), PF_BGR24},
        {"colour", testpic::Filled24(30, 20, 10, 20, 30), RGB(9, 9, 9), PF_BGR24},
        {"deep", testpic::Filled64(30, 20, 1000, 2000, 3000, 0), RGB(1, 2, 3), PF_RGBA64},
        {"alpha", testpic::Filled32(30, 20, 1, 2, 3, 255), RGB(1, 2, 3), 0},
    };
    for (const Case& c : cases) {
        const CDIBPtr canvas = ResizeIntoCanvas(c.source, {40, 30}, {5, 4, 19, 13}, c.fill, 1);
        EXPECT_EQ(canvas.IsValid(), c.format != 0) << c.name;
        if (canvas.IsValid()) {
            EXPECT_EQ(canvas->GetPixelFormat(), c.format) << c.name;
            EXPECT_EQ(canvas->GetWidth(), 40);
            EXPECT_EQ(canvas->GetHeight(), 30);
        }
    }
}

TEST_F(ScaledCopiesTest, PictureFillsTheInclusiveRectangleCountedFromTheTop)
{
    const RECT rect{2, 1, 5, 3};
    const CDIBPtr canvas = ResizeIntoCanvas(testpic::Filled24(8, 6, 10, 20, 30), {10, 8}, rect, RGB(200, 150, 100), 1);
    ASSERT_TRUE(canvas.IsValid());
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 10; ++x) {
            const BYTE* p = Screen(canvas, x, y);
            if (Inside(rect, x, y))
                EXPECT_EQ(p[0] * 65536 + p[1] * 256 + p[2], 10 * 65536 + 20 * 256 + 30) << x << "," << y;
            else
                EXPECT_EQ(p[0] * 65536 + p[1] * 256 + p[2], 100 * 65536 + 150 * 256 + 200) << x << "," << y;
        }
}

TEST_F(ScaledCopiesTest, GreyPictureKeepsItsLevelsOnEitherCanvas)
{
    const RECT rect{1, 1, 4, 4};
    const CDIBPtr grey = ResizeIntoCanvas(testpic::Grey8(9, 9, 180), {6, 6}, rect, RGB(40, 40, 40), 1);
    const CDIBPtr colour = ResizeIntoCanvas(testpic::Grey8(9, 9, 180), {6, 6}, rect, RGB(40, 0, 0), 1);
    ASSERT_TRUE(grey.IsValid());
    ASSERT_TRUE(colour.IsValid());
    EXPECT_EQ(Screen(grey, 2, 2)[0], 180);
    EXPECT_EQ(Screen(grey, 0, 0)[0], 40);
    EXPECT_EQ(grey->GetColorTable()[77].rgbBlue, 77);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Screen(colour, 2, 2)[k], 180) << k;
    EXPECT_EQ(Screen(colour, 0, 0)[2], 40);
    EXPECT_EQ(Screen(colour, 0, 0)[0], 0);
}

TEST_F(ScaledCopiesTest, DeepCanvasFillTakesTheColourInTheHighBytes)
{
    const CDIBPtr canvas =
        ResizeIntoCanvas(testpic::Filled64(8, 8, 1000, 2000, 3000, 0), {6, 6}, {2, 2, 3, 3}, RGB(1, 2, 3), 1);
    ASSERT_TRUE(canvas.IsValid());
    const auto* fill = reinterpret_cast<const std::uint16_t*>(Screen(canvas, 0, 0));
    EXPECT_EQ(fill[0], 1 << 8);
    EXPECT_EQ(fill[1], 2 << 8);
    EXPECT_EQ(fill[2], 3 << 8);
    EXPECT_EQ(fill[3], 0);
    EXPECT_EQ(reinterpret_cast<const std::uint16_t*>(Screen(canvas, 2, 2))[1], 2000);
}

TEST_F(ScaledCopiesTest, BadRequestsGiveNothingAndLeaveTheSourceAlone)
{
    const CDIBPtr source = testpic::Filled24(8, 8, 1, 2, 3);
    EXPECT_FALSE(ResizeIntoCanvas(source, {10, 10}, {5, 5, 4, 8}, 0, 1).IsValid());
    EXPECT_FALSE(ResizeIntoCanvas(source, {0, 10}, {1, 1, 2, 2}, 0, 1).IsValid());
    EXPECT_FALSE(ResizeIntoCanvas(CDIBPtr(), {10, 10}, {1, 1, 2, 2}, 0, 1).IsValid());
    EXPECT_EQ(testpic::At(source, 3, 3)[2], 3);
}

TEST_F(ScaledCopiesTest, ScaleCopyIsTheScalersResultOrNothing)
{
    const CDIBPtr grey = testpic::Grey8(40, 30, 90);
    const CDIBPtr kept = ScaleDIBCopy(grey, {20, 15});
    const CDIBPtr colour = ScaleDIBCopy(grey, {20, 15}, true);
    ASSERT_TRUE(kept.IsValid());
    ASSERT_TRUE(colour.IsValid());
    EXPECT_EQ(kept->GetPixelFormat(), PF_GREY8);
    EXPECT_EQ(colour->GetPixelFormat(), PF_BGR24);
    EXPECT_EQ(colour->GetWidth(), 20);
    EXPECT_EQ(colour->GetHeight(), 15);
    EXPECT_EQ(testpic::At(colour, 5, 5)[1], 90);
    EXPECT_FALSE(ScaleDIBCopy(CDIBPtr(), {20, 15}).IsValid());
    EXPECT_FALSE(ScaleDIBCopy(grey, {0, 15}).IsValid());
}

} // namespace
