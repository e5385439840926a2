#include "imaging/composite/PasteDIB.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/testing/TestPictures.h"

namespace {

class PasteDepths : public FactoryTest, public testing::WithParamInterface<int> {};

// Column c of the overlay holds c + 1 in its first byte; the base holds 0.
CDIBPtr Numbered(int width, int height, int bits)
{
    CDIBPtr dib = testpic::Make(width, height, bits);
    for (int y = 0; y < height; ++y) {
        std::memset(dib->GetRow(y), 0, dib->GetStride());
        for (int x = 0; x < width; ++x)
            testpic::At(dib, x, y)[0] = BYTE(x + 1);
    }
    return dib;
}

TEST_P(PasteDepths, CutsColumnsLeftOfTheBase)
{
    const int bits = GetParam();
    CDIBPtr base = Numbered(100, 4, bits);
    for (int y = 0; y < 4; ++y)
        std::memset(base->GetRow(y), 0, base->GetStride());
    CDIBPtr overlay = Numbered(30, 2, bits);
    PasteDIBAtPoint(base, overlay, POINT{-10, 1});
    // Top-down rows 1 and 2 are storage rows 2 and 1.
    EXPECT_EQ(testpic::At(base, 0, 2)[0], 11);
    EXPECT_EQ(testpic::At(base, 19, 1)[0], 30);
    EXPECT_EQ(testpic::At(base, 20, 1)[0], 0);
    EXPECT_EQ(testpic::At(base, 0, 0)[0], 0);
    EXPECT_EQ(testpic::At(base, 0, 3)[0], 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, PasteDepths, testing::Values(8, 16, 24, 32, 64));

using Paste = FactoryTest;

TEST_F(Paste, FullWidthPasteFillsTheLastColumn)
{
    CDIBPtr base = testpic::Filled32(7, 3, 0, 0, 0, 0);
    PasteDIBAtPoint(base, testpic::Filled32(7, 3, 1, 2, 3, 4), POINT{0, 0});
    EXPECT_EQ(testpic::At(base, 6, 2)[3], 4);
    EXPECT_EQ(testpic::At(base, 0, 0)[0], 1);
}

TEST_F(Paste, PlacementsOutsideChangeNothing)
{
    CDIBPtr base = testpic::Filled24(10, 10, 5, 5, 5);
    CDIBPtr overlay = testpic::Filled24(4, 4, 9, 9, 9);
    for (POINT p : {POINT{-5, 0}, POINT{10, 0}, POINT{0, 10}, POINT{0, -5}})
        PasteDIBAtPoint(base, overlay, p);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(testpic::At(base, x, y)[0], 5);
}

TEST_F(Paste, OneBitPixelsAreSetAndClearedOneByOne)
{
    CDIBPtr base = testpic::Make(16, 1, 1);
    CDIBPtr overlay = testpic::Make(4, 1, 1);
    base->GetRow(0)[0] = 0xFF, base->GetRow(0)[1] = 0x00;
    overlay->GetRow(0)[0] = 0x50; // 0 1 0 1
    PasteDIBAtPoint(base, overlay, POINT{6, 0});
    EXPECT_EQ(base->GetRow(0)[0], 0xFD); // columns 6, 7 = 0, 1
    EXPECT_EQ(base->GetRow(0)[1], 0x40); // columns 8, 9 = 0, 1
}

TEST_F(Paste, CopyConvertsTheOverlayAndKeepsTheBase)
{
    CDIBPtr base = testpic::Filled24(4, 4, 0, 0, 0);
    CDIBPtr pasted = PasteDIBCopy(base, testpic::Filled32(2, 2, 10, 20, 30, 255), RECT{1, 1, 3, 1});
    ASSERT_TRUE(pasted.IsValid());
    EXPECT_EQ(testpic::At(pasted, 1, 1)[2], 30);
    EXPECT_EQ(testpic::At(pasted, 0, 0)[2], 0);
    EXPECT_EQ(testpic::At(base, 1, 1)[2], 0);
    EXPECT_FALSE(PasteDIBCopy(CDIBPtr(), base, RECT{}).IsValid());
}

} // namespace
