#include "imaging/alpha/MaskOperations.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/testing/TestPictures.h"

namespace {

using MaskOperationsTest = FactoryTest;

TEST_F(MaskOperationsTest, ColourKeyMaskNeedsTwentyFourBitPictures)
{
    CDIBPtr dib = testpic::Filled24(3, 1, 0x30, 0x20, 0x10);
    testpic::At(dib, 1, 0)[0] = 0x31;
    CDIBPtr mask = CreateColorKeyMask(dib, 0x00302010);
    ASSERT_TRUE(mask.IsValid());
    EXPECT_EQ(testpic::At(mask, 0, 0)[0], 0);
    EXPECT_EQ(testpic::At(mask, 1, 0)[0], 255);
    EXPECT_FALSE(CreateColorKeyMask(testpic::Make(3, 1, 32), 0).IsValid());
}

TEST_F(MaskOperationsTest, IntersectAndMergeMasks)
{
    CDIBPtr a = testpic::Grey8(3, 1, 128);
    CDIBPtr b = testpic::Grey8(3, 1, 255);
    testpic::At(b, 2, 0)[0] = 0;
    CDIBPtr both = IntersectMasks(a, b);
    ASSERT_TRUE(both.IsValid());
    EXPECT_EQ(testpic::At(both, 0, 0)[0], 128);
    EXPECT_EQ(testpic::At(both, 2, 0)[0], 0);
    EXPECT_EQ(testpic::At(IntersectMasks(b, b), 1, 0)[0], 255);
    EXPECT_FALSE(IntersectMasks(a, testpic::Grey8(2, 1, 1)).IsValid());

    ASSERT_TRUE(MergeMaskMaximum(a, b));
    EXPECT_EQ(testpic::At(a, 0, 0)[0], 255);
    EXPECT_EQ(testpic::At(a, 2, 0)[0], 128);
    EXPECT_FALSE(MergeMaskMaximum(a, testpic::Grey16(3, 1, 1)));
}

TEST_F(MaskOperationsTest, CuttingMovesAlphaOnlyUnderTheMask)
{
    CDIBPtr layer = testpic::Filled32(2, 1, 1, 2, 3, 200);
    CDIBPtr mask = testpic::Grey8(2, 1, 0);
    testpic::At(mask, 1, 0)[0] = 255;
    CDIBPtr cut = CutMaskedPixels(layer, mask);
    ASSERT_TRUE(cut.IsValid());
    const BYTE keptLayer[4] = {1, 2, 3, 200}, clearedLayer[4] = {1, 2, 3, 0};
    const BYTE outside[4] = {1, 2, 3, 0}, inside[4] = {1, 2, 3, 200};
    EXPECT_EQ(0, std::memcmp(testpic::At(layer, 0, 0), keptLayer, 4));
    EXPECT_EQ(0, std::memcmp(testpic::At(layer, 1, 0), clearedLayer, 4));
    EXPECT_EQ(0, std::memcmp(testpic::At(cut, 0, 0), outside, 4));
    EXPECT_EQ(0, std::memcmp(testpic::At(cut, 1, 0), inside, 4));

    CDIBPtr wide = testpic::Filled64(2, 1, 1, 2, 3, 50000);
    CDIBPtr applied = ApplyMaskToAlpha(wide, mask);
    ASSERT_TRUE(applied.IsValid());
    EXPECT_EQ(testpic::Words(applied, 0, 0)[3], 0);
    EXPECT_EQ(testpic::Words(applied, 1, 0)[3], 50000);
    EXPECT_EQ(testpic::Words(wide, 1, 0)[3], 50000);

    CDIBPtr grey = testpic::Grey16(2, 1, 0x1234);
    CDIBPtr moved = CutMaskedGrey(grey, mask, 7);
    ASSERT_TRUE(moved.IsValid());
    EXPECT_EQ(testpic::Words(moved, 1, 0)[0], 0x1234);
    EXPECT_EQ(testpic::Words(moved, 0, 0)[0], 0);
    EXPECT_EQ(testpic::Words(grey, 1, 0)[0], 0x0700);
    EXPECT_FALSE(CutMaskedPixels(testpic::Make(2, 1, 24), mask).IsValid());
}

// The source and the mask must cover the destination, or rows past their
// ends would be read.
TEST_F(MaskOperationsTest, CopyThroughMaskChecksCoverage)
{
    CDIBPtr destination = testpic::Grey8(4, 4, 0);
    CDIBPtr mask = testpic::Grey8(4, 4, 1);
    EXPECT_FALSE(CopyGreyThroughMask(destination, testpic::Grey8(3, 4, 9), mask));
    EXPECT_FALSE(CopyGreyThroughMask(destination, testpic::Grey8(4, 4, 9), testpic::Grey8(4, 3, 1)));
    EXPECT_EQ(testpic::At(destination, 0, 0)[0], 0);

    testpic::At(mask, 0, 0)[0] = 0;
    ASSERT_TRUE(CopyGreyThroughMask(destination, testpic::Grey16(5, 5, 0xAB00), mask));
    EXPECT_EQ(testpic::At(destination, 0, 0)[0], 0);
    EXPECT_EQ(testpic::At(destination, 1, 0)[0], 0xAB);

    CDIBPtr wide = testpic::Grey16(4, 4, 0);
    ASSERT_TRUE(CopyGreyThroughMask(wide, testpic::Grey8(4, 4, 0x12), mask));
    EXPECT_EQ(testpic::Words(wide, 3, 3)[0], 0x1200);
}

TEST_F(MaskOperationsTest, ContentBoundsCountFromTheTop)
{
    CDIBPtr dib = testpic::Filled32(10, 10, 5, 5, 5, 0);
    RECT r = GetContentBounds(dib);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.right, 0);
    testpic::At(dib, 0, 9)[3] = 1; // top-left corner
    r = GetContentBounds(dib);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 0);
    EXPECT_EQ(r.bottom, 0);

    CDIBPtr grey = testpic::Grey8(300, 200, 0);
    testpic::At(grey, 17, 3)[0] = 9;
    testpic::At(grey, 250, 150)[0] = 9;
    r = GetContentBounds(grey);
    EXPECT_EQ(r.left, 17);
    EXPECT_EQ(r.right, 250);
    EXPECT_EQ(r.top, 200 - 1 - 150);
    EXPECT_EQ(r.bottom, 200 - 1 - 3);

    r = GetContentBounds(testpic::Make(6, 4, 24));
    EXPECT_EQ(r.right, 6);
    EXPECT_EQ(r.bottom, 4);
}

} // namespace
