#include "imaging/mirror/FlipDIB.h"

#include "imaging/dib/DIB.h"
#include "imaging/testing/TestPictures.h"

#include <gtest/gtest.h>

namespace {

TEST(FlipDIB, KeepsFormatAndPaletteAndMirrors)
{
    const CDIBPtr source = testpic::Grey8(3, 2, 0);
    testpic::At(source, 0, 0)[0] = 9;
    const CDIBPtr flipped = FlipDIB(source, true, true);
    ASSERT_TRUE(flipped.IsValid());
    EXPECT_EQ(flipped->GetPixelFormat(), source->GetPixelFormat());
    EXPECT_EQ(flipped->GetColorTable()[200].rgbRed, 200);
    EXPECT_EQ(testpic::At(flipped, 2, 1)[0], 9);
    EXPECT_EQ(testpic::At(flipped, 0, 0)[0], 0);

    const CDIBPtr grey16 = testpic::Grey16(4, 4, 300);
    const CDIBPtr flipped16 = FlipDIB(grey16, false, true);
    ASSERT_TRUE(flipped16.IsValid());
    EXPECT_EQ(flipped16->GetPixelFormat(), grey16->GetPixelFormat());
}

TEST(FlipDIB, EmptyWhenStoppedOrGivenNothing)
{
    EXPECT_TRUE(FlipDIB(CDIBPtr(), true, false).IsNull());
    const auto stop = [](void*, int, int) { return 0; };
    EXPECT_TRUE(FlipDIB(testpic::Filled24(4, 4, 1, 2, 3), true, false, stop, nullptr).IsNull());
}

} // namespace
