#include "imaging/dib/PixelMemory.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/fill/PictureFill.h"
#include "imaging/testing/TestPictures.h"

namespace {

using PictureFill = FactoryTest;

TEST_F(PictureFill, FillsEveryDepthWithTheColourLayout)
{
    CDIBPtr bgr = testpic::Make(5, 3, 24);
    ASSERT_EQ(FillDIB(bgr, 0xFF, 0), 1);
    EXPECT_EQ(testpic::At(bgr, 4, 2)[0], 0);
    EXPECT_EQ(testpic::At(bgr, 4, 2)[2], 0xFF);

    CDIBPtr bgra = testpic::Make(3, 2, 32);
    ASSERT_EQ(FillDIB(bgra, 0x00102030, 0x8000), 1);
    const BYTE expected[4] = {0x10, 0x20, 0x30, 0x80};
    EXPECT_EQ(0, std::memcmp(testpic::At(bgra, 2, 1), expected, 4));

    CDIBPtr wide = testpic::Make(3, 2, 64);
    ASSERT_EQ(FillDIB(wide, 0x00102030, 0x1234), 1);
    const std::uint16_t* w = testpic::Words(wide, 2, 1);
    EXPECT_EQ(w[0], 0x3000);
    EXPECT_EQ(w[2], 0x1000);
    EXPECT_EQ(w[3], 0x1234);

    CDIBPtr grey = testpic::Grey8(3, 2, 0);
    ASSERT_EQ(FillDIB(grey, 0x7F, 0), 1);
    EXPECT_EQ(grey->GetRow(1)[3], 0x7F); // the padding too
}

TEST_F(PictureFill, RefusesOneBitPictures)
{
    CDIBPtr bits = testpic::Make(8, 2, 1);
    bits->GetRow(0)[0] = 0x5A;
    EXPECT_EQ(FillDIB(bits, 0xFFFFFF, 0), 0);
    EXPECT_EQ(bits->GetRow(0)[0], 0x5A);
    EXPECT_EQ(FillDIB(CDIBPtr(), 0, 0), 0);
}

// A banded picture has a wider stride than a contiguous one of the same
// geometry; copying must not write one stride into the other's rows.
TEST_F(PictureFill, CopiesBetweenStridesWithoutOverrun)
{
    PixelMemory::SetLargestBlock(6u << 20);
    factory->SetBandingSwitch(true);
    CDIBPtr banded = factory->GetDIB(1001, 1000, 64);
    factory->SetBandingSwitch(false);
    PixelMemory::SetLargestBlock(0);
    ASSERT_TRUE(banded.IsValid());
    ASSERT_TRUE(banded->IsBanded());
    CDIBPtr contiguous = testpic::Make(1001, 1000, 64);
    ASSERT_FALSE(contiguous->IsBanded());
    ASSERT_EQ(FillDIB(banded, 0x00ABCDEF, 0x4321), 1);
    ASSERT_TRUE(CopyDIBPixels(banded, contiguous));
    EXPECT_EQ(testpic::Words(contiguous, 1000, 999)[3], 0x4321);
    EXPECT_EQ(testpic::Words(contiguous, 0, 0)[0], 0xEF00);
    EXPECT_FALSE(CopyDIBPixels(banded, testpic::Make(1001, 1000, 24)));
    EXPECT_FALSE(CopyDIBPixels(banded, testpic::Make(1000, 1000, 64)));
    factory->ClearAllocationFailed();
}

TEST_F(PictureFill, RectanglesSkipPixelsOutsideEitherPicture)
{
    CDIBPtr source = testpic::Filled24(4, 4, 1, 2, 3);
    CDIBPtr destination = testpic::Filled24(6, 6, 0, 0, 0);
    ASSERT_EQ(PasteRect24(source, destination, RECT{4, 6, 8, 3}), 1); // rows 3..5, columns 4..7
    EXPECT_EQ(testpic::At(destination, 5, 5)[2], 3);
    EXPECT_EQ(testpic::At(destination, 3, 5)[2], 0);
    EXPECT_EQ(testpic::At(destination, 4, 2)[2], 0);

    CDIBPtr part = testpic::Filled24(3, 3, 9, 9, 9);
    ASSERT_EQ(ExtractRect24(destination, part, RECT{4, 5, 7, 3}), 1);
    EXPECT_EQ(testpic::At(part, 0, 0)[0], 1);
    EXPECT_EQ(testpic::At(part, 2, 1)[0], 9); // column 6 lies outside the source
    EXPECT_EQ(PasteRect24(testpic::Make(2, 2, 32), destination, RECT{0, 1, 1, 0}), 0);
}

TEST_F(PictureFill, AveragesBrightnessUnderMasks)
{
    CDIBPtr dib = testpic::Filled24(4, 1, 30, 60, 90);
    std::memset(testpic::At(dib, 0, 0), 255, 3);
    EXPECT_EQ(AverageBrightness24(dib), (255 + 3 * 60) / 4);
    CDIBPtr mask = testpic::Grey8(4, 1, 0);
    EXPECT_EQ(AverageBrightness24(dib, mask), 0);
    testpic::At(mask, 0, 0)[0] = 1;
    EXPECT_EQ(AverageBrightness24(dib, mask), 255);
    EXPECT_EQ(AverageBrightness24(testpic::Make(2, 2, 32)), -1);
    EXPECT_EQ(AverageBrightness24(dib, testpic::Grey8(3, 1, 1)), -1);

    CDIBPtr wide = testpic::Filled64(100, 50, 30000, 30000, 30003, 0);
    EXPECT_EQ(AverageBrightness64(wide), 30001);
    CDIBPtr wideMask = testpic::Grey16(100, 50, 0);
    testpic::Words(wide, 7, 7)[0] = 60000;
    testpic::Words(wideMask, 7, 7)[0] = 1;
    EXPECT_EQ(AverageBrightness64(wide, wideMask), (60000 + 30000 + 30003) / 3);
    EXPECT_EQ(AverageBrightness64(dib), -1);
}

} // namespace
