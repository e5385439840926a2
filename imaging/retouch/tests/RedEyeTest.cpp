#include "imaging/retouch/RedEye.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/testing/TestPictures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using testpic::At;
using testpic::Words;

class RedEyeTest : public FactoryTest {};

struct Rgb {
    int r, g, b;
};

// Levels in 8-bit units whatever the depth (64 bpp keeps the high byte).
Rgb Pixel(const CDIBPtr& dib, std::int32_t x, std::int32_t y)
{
    if (dib->GetBitCount() == 24)
        return {At(dib, x, y)[2], At(dib, x, y)[1], At(dib, x, y)[0]};
    const std::uint16_t* w = Words(dib, x, y);
    return {w[0] >> 8, w[1] >> 8, w[2] >> 8};
}

void SetPixel(const CDIBPtr& dib, std::int32_t x, std::int32_t y, Rgb v)
{
    if (dib->GetBitCount() == 24) {
        At(dib, x, y)[0] = BYTE(v.b), At(dib, x, y)[1] = BYTE(v.g), At(dib, x, y)[2] = BYTE(v.r);
        return;
    }
    std::uint16_t* w = Words(dib, x, y);
    w[0] = std::uint16_t(v.r * 257), w[1] = std::uint16_t(v.g * 257), w[2] = std::uint16_t(v.b * 257);
    w[3] = 0xFFFF;
}

// 24 × 24 skin-coloured picture holding a 10 × 10 bright red square at (7, 7).
CDIBPtr Face(int bits)
{
    CDIBPtr dib = testpic::Make(24, 24, bits);
    for (std::int32_t y = 0; y < 24; ++y)
        for (std::int32_t x = 0; x < 24; ++x) {
            const bool pupil = x >= 7 && x < 17 && y >= 7 && y < 17;
            SetPixel(dib, x, y, pupil ? Rgb{220, 40, 50} : Rgb{200, 150, 120});
        }
    return dib;
}

bool SamePixels(const CDIBPtr& a, const CDIBPtr& b)
{
    const std::size_t bytes = std::size_t(a->GetWidth()) * a->GetBitCount() / 8;
    for (std::int32_t y = 0; y < a->GetHeight(); ++y)
        if (std::memcmp(a->GetRow(y), b->GetRow(y), bytes) != 0)
            return false;
    return true;
}

int StopAtOnce(void*, std::int32_t, std::int32_t) { return 0; }

TEST_F(RedEyeTest, RedPupilLosesItsRedAndSkinIsKept)
{
    for (int bits : {24, 64}) {
        SCOPED_TRACE(bits);
        const CDIBPtr source = Face(bits);
        const CDIBPtr result = RemoveRedEyeInRect(source, 100, RECT{2, 2, 22, 22}, 0, 0);
        ASSERT_TRUE(result.IsValid());
        EXPECT_EQ(result->GetBitCount(), bits);
        // Centre of the pupil: red becomes the mean of green and blue, then
        // moves halfway to the dark preset pupil (16, 16, 16).
        const Rgb centre = Pixel(result, 12, 12);
        EXPECT_NEAR(centre.r, (45 + 16) / 2, 1);
        EXPECT_NEAR(centre.g, (40 + 16) / 2, 1);
        EXPECT_NEAR(centre.b, (50 + 16) / 2, 1);
        // Skin beyond the feather and everything outside stays as it was.
        for (auto [x, y] : {std::pair{2, 2}, std::pair{21, 12}, std::pair{0, 0}, std::pair{23, 23}}) {
            const Rgb v = Pixel(result, x, y);
            EXPECT_EQ(v.r, 200);
            EXPECT_EQ(v.g, 150);
            EXPECT_EQ(v.b, 120);
        }
        // The source is not touched.
        EXPECT_EQ(Pixel(source, 12, 12).r, 220);
    }
}

TEST_F(RedEyeTest, MaskIsFeatheredAtThePupilRim)
{
    const CDIBPtr result = RemoveRedEyeInRect(Face(24), 100, RECT{0, 0, 24, 24}, 0, 0);
    ASSERT_TRUE(result.IsValid());
    const int rim = Pixel(result, 7, 12).r, centre = Pixel(result, 12, 12).r;
    EXPECT_GT(rim, centre);  // only partly corrected
    EXPECT_LT(rim, 220);
}

TEST_F(RedEyeTest, StrengthAndEyeColourChooseTheCorrection)
{
    const CDIBPtr source = Face(24);
    const RECT all{0, 0, 24, 24};
    const CDIBPtr half = RemoveRedEyeInRect(source, 50, all, 0, 0);
    const CDIBPtr overRange = RemoveRedEyeInRect(source, 101, all, 0, 0);
    ASSERT_TRUE(half.IsValid() && overRange.IsValid());
    EXPECT_TRUE(SamePixels(half, overRange));
    EXPECT_NEAR(Pixel(half, 12, 12).r, (220 + 30) / 2, 1);

    const CDIBPtr none = RemoveRedEyeInRect(source, 0, all, 0, 0);
    ASSERT_TRUE(none.IsValid());
    EXPECT_TRUE(SamePixels(none, source));

    // Type 2 is the preset (32, 32, 0); other types take the custom colour.
    const CDIBPtr preset = RemoveRedEyeInRect(source, 100, all, 2, 0);
    const CDIBPtr custom = RemoveRedEyeInRect(source, 100, all, 9, RGB(32, 32, 0));
    ASSERT_TRUE(preset.IsValid() && custom.IsValid());
    EXPECT_TRUE(SamePixels(preset, custom));
    EXPECT_NEAR(Pixel(custom, 12, 12).b, 50 / 2, 1);
}

TEST_F(RedEyeTest, EllipseLeavesTheCornersOfItsRectangle)
{
    const CDIBPtr source = Face(24);
    const CDIBPtr result = RemoveRedEyeInEllipse(source, 100, RECT{7, 7, 17, 17}, 0, 0);
    ASSERT_TRUE(result.IsValid());
    EXPECT_LT(Pixel(result, 12, 12).r, 60);
    EXPECT_EQ(Pixel(result, 7, 7).r, 220);
    EXPECT_EQ(Pixel(result, 16, 16).r, 220);
}

TEST_F(RedEyeTest, EllipseLevelIsTheLeastRedCorrected)
{
    for (int bits : {24, 64}) {
        SCOPED_TRACE(bits);
        const CDIBPtr source = Face(bits);
        const CDIBPtr strict = RemoveRedEyeInEllipse(source, 230, RECT{0, 0, 24, 24}, 4, RGB(0, 0, 0));
        ASSERT_TRUE(strict.IsValid());
        EXPECT_TRUE(SamePixels(strict, source));
    }
}

TEST_F(RedEyeTest, RectanglePartlyOutsideIsClipped)
{
    const CDIBPtr result = RemoveRedEyeInRect(Face(24), 100, RECT{12, 12, 400, 400}, 0, 0);
    ASSERT_TRUE(result.IsValid());
    EXPECT_LT(Pixel(result, 14, 14).r, 60);
    EXPECT_EQ(Pixel(result, 8, 8).r, 220);
}

TEST_F(RedEyeTest, RefusalsGiveEmptyResults)
{
    const CDIBPtr face = Face(24);
    const CDIBPtr grey = testpic::Grey8(24, 24, 90);
    const RECT all{0, 0, 24, 24};
    EXPECT_FALSE(RemoveRedEyeInRect(grey, 100, all, 0, 0).IsValid());
    EXPECT_FALSE(RemoveRedEyeInRect(CDIBPtr(), 100, all, 0, 0).IsValid());
    EXPECT_FALSE(RemoveRedEyeInRect(face, 100, RECT{10, 0, 5, 24}, 0, 0).IsValid());
    EXPECT_FALSE(RemoveRedEyeInRect(face, 100, RECT{0, 10, 24, 5}, 0, 0).IsValid());
    EXPECT_FALSE(RemoveRedEyeInRect(face, 100, all, 0, 0, StopAtOnce).IsValid());
    EXPECT_FALSE(RemoveRedEyeInEllipse(face, 100, all, 5, 0).IsValid());
    EXPECT_FALSE(RemoveRedEyeInEllipse(face, 300, all, 0, 0).IsValid());
    EXPECT_FALSE(RemoveRedEyeInEllipse(grey, 100, all, 0, 0).IsValid());
    EXPECT_EQ(Pixel(face, 12, 12).r, 220);
}

} // namespace
