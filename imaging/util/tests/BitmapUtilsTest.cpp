#include "imaging/util/BitmapUtils.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "platform/cpu/CpuFeatures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

class BitmapUtilsTest : public FactoryTest {
protected:
    CDIBPtr Make24(std::int32_t w, std::int32_t h, BYTE fill = 0)
    {
        CDIBPtr dib = factory->GetDIB(w, h, 24);
        for (std::int32_t i = 0; i < h; ++i)
            std::memset(dib->GetRow(i), fill, std::size_t(w) * 3);
        return dib;
    }
};

TEST_F(BitmapUtilsTest, EqualityComparesGeometryAndRowBytesOnly)
{
    CDIBPtr a = Make24(5, 3, 7);
    CDIBPtr b = Make24(5, 3, 7);
    EXPECT_TRUE(AreDIBsEqual(a, a));
    EXPECT_TRUE(AreDIBsEqual(a, b));
    b->GetRow(2)[14] = 8;
    EXPECT_FALSE(AreDIBsEqual(a, b));
    // Same memory start, other height.
    CDIBPtr view = factory->GetDIBView(5, 2, 24, 0, nullptr, false, a, 0);
    ASSERT_TRUE(view.IsValid());
    EXPECT_FALSE(AreDIBsEqual(a, view));
    // A shorter row layout is never read past its end.
    EXPECT_FALSE(AreDIBsEqual(a, factory->GetDIB(5, 3, 8)));
    EXPECT_FALSE(AreDIBsEqual(a, CDIBPtr()));
}

TEST_F(BitmapUtilsTest, AverageColourIsMeanOfRowMeans)
{
    CDIBPtr dib = Make24(2, 1);
    dib->GetRow(0)[2] = 255; // first pixel red
    EXPECT_EQ(GetAverageColor(dib), 127u);
    EXPECT_EQ(GetAverageColor(factory->GetDIB(2, 1, 32)), 0u);
}

TEST_F(BitmapUtilsTest, CopyRowsChecksRangesAndStrides)
{
    CDIBPtr source = Make24(4, 6, 9);
    CDIBPtr target = Make24(4, 6, 0);
    EXPECT_TRUE(CopyDIBRows(source, target, 2, 2, 0)); // nothing to copy
    EXPECT_TRUE(CopyDIBRows(source, target, 1, 3, 4));
    EXPECT_EQ(target->GetRow(0)[0], 0);
    EXPECT_EQ(target->GetRow(1)[11], 9);
    EXPECT_EQ(target->GetRow(2)[0], 9);
    EXPECT_EQ(target->GetRow(3)[0], 0);
    EXPECT_FALSE(CopyDIBRows(source, target, 0, 3, 4)); // source lacks row 6
    EXPECT_FALSE(CopyDIBRows(source, target, 0, 7, 0)); // past the destination
    EXPECT_FALSE(CopyDIBRows(source, Make24(9, 6), 0, 2, 0)); // other stride
}

TEST_F(BitmapUtilsTest, PasteClipsToTheDestination)
{
    CDIBPtr target = Make24(4, 4, 0);
    CDIBPtr patch = Make24(3, 3, 200);
    ASSERT_TRUE(PasteDIB24(patch, target, 2, -1)); // top row and right column fall outside
    // Counted from the top: rows 0 and 1 receive patch rows 1 and 2, columns 2 and 3.
    for (std::int32_t y = 0; y < 4; ++y) {
        for (std::int32_t x = 0; x < 4; ++x) {
            BYTE bgr[3];
            target->GetPixel(x, y, bgr);
            EXPECT_EQ(bgr[1], (y < 2 && x >= 2) ? 200 : 0) << x << "," << y;
        }
    }
    EXPECT_FALSE(PasteDIB24(patch, target, 4, 0));
    EXPECT_FALSE(PasteDIB24(patch, factory->GetDIB(4, 4, 32), 0, 0));
}

TEST_F(BitmapUtilsTest, PasteConvertsOtherDepthsThroughTheirPalette)
{
    CDIBPtr target = Make24(2, 1, 0);
    CDIBPtr grey = factory->GetGreyDIB8(1, 1);
    grey->GetRow(0)[0] = 77;
    ASSERT_TRUE(PasteDIB24(grey, target, 1, 0));
    EXPECT_EQ(target->GetRow(0)[3], 77);
    EXPECT_EQ(target->GetRow(0)[0], 0);
}

TEST_F(BitmapUtilsTest, NormalizeKeepsIdentityGreyAndFixesOthers)
{
    CDIBPtr grey = factory->GetGreyDIB8(3, 2);
    const CDIB* before = grey.Get();
    ASSERT_TRUE(NormalizePixelFormat(grey));
    EXPECT_EQ(grey.Get(), before);

    RGBQUAD inverted[256];
    for (int i = 0; i < 256; ++i)
        inverted[i] = RGBQUAD{BYTE(255 - i), BYTE(255 - i), BYTE(255 - i), 0};
    CDIBPtr flipped = factory->GetDIB(3, 2, 8, 256, inverted);
    flipped->GetRow(0)[0] = 10; // shows as 245
    ASSERT_TRUE(NormalizePixelFormat(flipped));
    EXPECT_EQ(flipped->GetPixelFormat(), PF_GREY8);
    EXPECT_EQ(flipped->GetColorTable()[9].rgbRed, 9);
    EXPECT_EQ(flipped->GetRow(0)[0], 245);

    CDIBPtr alpha = factory->GetDIB(3, 2, 32);
    ASSERT_TRUE(NormalizePixelFormat(alpha));
    EXPECT_TRUE(alpha->GetPixelFormat() == PF_BGR24 || alpha->GetPixelFormat() == PF_RGBA64);
}

TEST_F(BitmapUtilsTest, CheckerboardQuadrants)
{
    CDIBPtr one = CreateCheckerboardDIB(1, 10, 20);
    ASSERT_TRUE(one.IsValid());
    EXPECT_EQ(one->GetPixelFormat(), PF_BGRA32);
    EXPECT_EQ(one->GetRow(0)[0], 10);

    CDIBPtr two = CreateCheckerboardDIB(2, 10, 20);
    ASSERT_TRUE(two.IsValid());
    // Storage row 0 is the bottom: bottom-left and top-right are a.
    EXPECT_EQ(two->GetRow(0)[0], 10);
    EXPECT_EQ(two->GetRow(0)[4], 20);
    EXPECT_EQ(two->GetRow(1)[0], 20);
    EXPECT_EQ(two->GetRow(1)[4], 10);
    EXPECT_FALSE(CreateCheckerboardDIB(0, 1, 2).IsValid());
}

TEST(FadingLineTest, HorizontalLineFadesToHalfAtTheEnds)
{
    std::vector<BYTE> bits(12 * 3 * 2, 1);
    std::int32_t segment[4] = {0, 0, 10, 0};
    DrawFadingLine(segment, bits.data(), 36, 2, 12);
    EXPECT_EQ(bits[5 * 3], 255);
    EXPECT_EQ(bits[0], 127);
    EXPECT_EQ(bits[9 * 3], 153);
    EXPECT_EQ(bits[10 * 3], 1); // the far end is excluded
    EXPECT_EQ(bits[36], 1);     // row 1 untouched
}

TEST(FadingLineTest, SlopedLineSplitsBetweenNeighboursAndClips)
{
    const std::int32_t w = 8, h = 4, stride = w * 3;
    std::vector<BYTE> bits(std::size_t(stride) * h, 0);
    std::int32_t segment[4] = {6, 0, -2, 4}; // runs off the left edge
    DrawFadingLine(segment, bits.data(), stride, h, w);
    EXPECT_EQ(segment[0], -2); // endpoints swapped so x grows
    // At x = 2 (middle) the exact row is 2.0: the whole level lands on row 2.
    EXPECT_EQ(bits[2 * stride + 2 * 3], 255);
    EXPECT_EQ(bits[3 * stride + 2 * 3], 0);
    // At x = 3 the row is 1.5: both neighbours share the level.
    EXPECT_GT(bits[1 * stride + 3 * 3], 100);
    EXPECT_GT(bits[2 * stride + 3 * 3], 100);
}

// The processor query is the platform layer's; the answers the resampler
// relies on must match what the kernel reports.
TEST(CpuFeatureTest, AgreesWithTheKernelsFlags)
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line, flags;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("flags", 0) == 0) {
            flags = line + " ";
            break;
        }
    }
    if (flags.empty())
        GTEST_SKIP() << "no flags line in /proc/cpuinfo";
    EXPECT_EQ(IsCpuFeatureSupported(2), flags.find(" sse2 ") != std::string::npos);
    EXPECT_EQ(IsCpuFeatureSupported(1), flags.find(" sse ") != std::string::npos);
    EXPECT_FALSE(IsCpuFeatureSupported(13));
}

} // namespace
