#include "imaging/resample/Resample.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/testing/TestPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace {

class ResampleTest : public FactoryTest {
protected:
    CDIBPtr Resize(const CDIBPtr& source, std::int32_t w, std::int32_t h, int type = 5)
    {
        CResampleParams params;
        params.width = w;
        params.height = h;
        params.filterType = type;
        return CResample().Apply(source, params);
    }

    static bool SameRows(const CDIBPtr& a, const CDIBPtr& b)
    {
        const std::size_t bytes = std::size_t(a->GetWidth()) * a->GetBitCount() / 8;
        for (std::int32_t i = 0; i < a->GetHeight(); ++i) {
            if (std::memcmp(a->GetRow(i), b->GetRow(i), bytes) != 0)
                return false;
        }
        return true;
    }

    // A picture whose samples vary in both directions.
    static CDIBPtr Gradient(std::int32_t w, std::int32_t h, int bits)
    {
        CDIBPtr dib = testpic::Make(w, h, bits);
        for (std::int32_t y = 0; y < h; ++y) {
            for (std::int32_t x = 0; x < w; ++x) {
                const int v = (x * 37 + y * 11) % 256;
                if (bits == 64) {
                    std::uint16_t* p = testpic::Words(dib, x, y);
                    p[0] = p[1] = std::uint16_t(v * 257);
                    p[2] = std::uint16_t((255 - v) * 257);
                    p[3] = 0xFFFF;
                } else {
                    for (int c = 0; c < bits / 8; ++c)
                        testpic::At(dib, x, y)[c] = BYTE(v + c * 40);
                }
            }
        }
        return dib;
    }
};

TEST_F(ResampleTest, ZeroWidthGivesNothing)
{
    EXPECT_FALSE(Resize(testpic::Filled24(4, 4, 1, 2, 3), 0, 4).IsValid());
    EXPECT_FALSE(Resize(testpic::Filled24(4, 4, 1, 2, 3), 4, 0).IsValid());
}

struct FlatCase {
    int bits;
    int type;
    std::int32_t w, h;
};

TEST_F(ResampleTest, FlatPicturesStayExactlyFlat)
{
    const FlatCase cases[] = {
        {24, 5, 37, 23}, {24, 5, 5, 4},  {24, 0, 30, 30}, {24, 3, 9, 41}, {24, 6, 20, 3},
        {32, 5, 31, 17}, {32, 4, 8, 8},  {64, 5, 33, 21}, {64, 1, 7, 9},  {8, 5, 30, 12}, {8, 2, 6, 40},
    };
    for (const FlatCase& c : cases) {
        CDIBPtr source = c.bits == 24   ? testpic::Filled24(16, 12, 10, 128, 250)
                         : c.bits == 32 ? testpic::Filled32(16, 12, 10, 128, 250, 77)
                         : c.bits == 64 ? testpic::Filled64(16, 12, 1000, 40000, 65535, 1234)
                                        : testpic::Grey8(16, 12, 99);
        CDIBPtr result = Resize(source, c.w, c.h, c.type);
        ASSERT_TRUE(result.IsValid()) << c.bits << "/" << c.type;
        EXPECT_EQ(result->GetPixelFormat(), source->GetPixelFormat());
        CDIBPtr expected = c.bits == 24   ? testpic::Filled24(c.w, c.h, 10, 128, 250)
                           : c.bits == 32 ? testpic::Filled32(c.w, c.h, 10, 128, 250, 77)
                           : c.bits == 64 ? testpic::Filled64(c.w, c.h, 1000, 40000, 65535, 1234)
                                          : testpic::Grey8(c.w, c.h, 99);
        EXPECT_TRUE(SameRows(result, expected)) << c.bits << "/" << c.type << " " << c.w << "x" << c.h;
    }
}

TEST_F(ResampleTest, TriangleEnlargementOfTwoPixels)
{
    CDIBPtr source = testpic::Make(2, 2, 24);
    for (int y = 0; y < 2; ++y) {
        std::memset(testpic::At(source, 0, y), 0, 3);
        std::memset(testpic::At(source, 1, y), 200, 3);
    }
    CDIBPtr result = Resize(source, 4, 4, 1);
    ASSERT_TRUE(result.IsValid());
    const int expected[] = {50, 50, 150, 200};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(testpic::At(result, x, y)[1], expected[x]) << x << "," << y;
}

TEST_F(ResampleTest, AlphaRoundsWhileColourTruncates)
{
    CDIBPtr source = testpic::Make(2, 1, 32);
    const BYTE left[4] = {127, 127, 127, 127}, right[4] = {128, 128, 128, 128};
    std::memcpy(testpic::At(source, 0, 0), left, 4);
    std::memcpy(testpic::At(source, 1, 0), right, 4);
    CDIBPtr result = Resize(source, 1, 1); // narrower than Lanczos: box of two pixels
    ASSERT_TRUE(result.IsValid());
    EXPECT_EQ(testpic::At(result, 0, 0)[0], 127);
    EXPECT_EQ(testpic::At(result, 0, 0)[3], 128);
}

TEST_F(ResampleTest, NearestGreyCopiesPixelsAndOtherSourcesGetLanczos)
{
    CDIBPtr grey = Gradient(10, 10, 8);
    grey = CDIBFactory::GetInstance()->CopyDIB(grey);
    for (int i = 0; i < 256; ++i)
        grey->GetColorTable()[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    CDIBPtr result = Resize(grey, 5, 20, CResample::kNearestGrey);
    ASSERT_TRUE(result.IsValid());
    // The source pixel under each destination pixel's centre: halving takes
    // the second of each pair, doubling repeats every pixel twice.
    const int columns[5] = {1, 3, 5, 7, 9};
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(testpic::At(result, x, y)[0], testpic::At(grey, columns[x], y / 2)[0]) << x << "," << y;

    CDIBPtr colour = Gradient(10, 10, 24);
    EXPECT_TRUE(SameRows(Resize(colour, 7, 13, CResample::kNearestGrey), Resize(colour, 7, 13, 5)));
}

int CancelAtOnce(void* context, std::int32_t, std::int32_t)
{
    ++*static_cast<int*>(context);
    return 0;
}

TEST_F(ResampleTest, CancelGivesAnEmptyResult)
{
    CResampleParams params;
    params.width = 300;
    params.height = 50;
    params.progress = CancelAtOnce;
    for (int type : {5, CResample::kNearestGrey, CResample::kSharpCubic}) {
        int calls = 0;
        params.context = &calls;
        params.filterType = type;
        EXPECT_FALSE(CResample().Apply(type == CResample::kNearestGrey ? testpic::Grey8(30, 40, 3) : Gradient(100, 40, 24), params).IsValid()) << type;
        EXPECT_GE(calls, 1);
    }
}

TEST_F(ResampleTest, OnePixelSourceEnlargesWithoutReadingOutside)
{
    CDIBPtr result = Resize(testpic::Filled24(1, 1, 9, 8, 7), 9, 9);
    ASSERT_TRUE(result.IsValid());
    EXPECT_TRUE(SameRows(result, testpic::Filled24(9, 9, 9, 8, 7)));
}

TEST_F(ResampleTest, TwoHalvesEqualOneRun)
{
    for (int bits : {24, 64}) {
        CDIBPtr source = Gradient(40, 31, bits);
        CDIBPtr full = Resize(source, 23, 57);
        ASSERT_TRUE(full.IsValid());
        CDIBPtr target = testpic::Make(23, 57, bits);
        for (auto [first, end] : {std::pair{0, 28}, std::pair{28, 57}}) {
            CResampleParams params;
            params.width = 23;
            params.height = 57;
            params.target = target;
            params.firstRow = first;
            params.endRow = end;
            ASSERT_TRUE(CResample().Apply(source, params).IsValid());
        }
        EXPECT_TRUE(SameRows(full, target)) << bits;
    }
}

TEST_F(ResampleTest, FloatAndIntegerPathsAgree)
{
    CDIBPtr source = Gradient(50, 40, 64);
    CResampleParams params;
    params.width = 77;
    params.height = 23;
    CDIBPtr floats = CResample().Apply(source, params);
    params.useFloatPath = 0;
    CDIBPtr integers = CResample().Apply(source, params);
    ASSERT_TRUE(floats.IsValid() && integers.IsValid());
    int worst = 0;
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 77; ++x)
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(testpic::Words(floats, x, y)[c] - testpic::Words(integers, x, y)[c]));
    // The single-precision path rounds and divides by 65535, the integer
    // path truncates: up to two steps apart per pass.
    EXPECT_LE(worst, 4);
}

TEST_F(ResampleTest, OtherFormatsComeBackInTheirOwnFormat)
{
    CDIBPtr grey16 = testpic::Grey16(20, 10, 30000);
    CDIBPtr result = Resize(grey16, 7, 5);
    ASSERT_TRUE(result.IsValid());
    EXPECT_EQ(result->GetPixelFormat(), PF_GREY16);
    EXPECT_NEAR(testpic::Words(result, 3, 3)[0], 30000, 1);

    RGBQUAD palette[4] = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {9, 9, 9, 0}};
    CDIBPtr indexed = CDIBFactory::GetInstance()->GetDIB(12, 12, 8, 4, palette);
    for (int y = 0; y < 12; ++y)
        std::memset(indexed->GetRow(y), 1, 12);
    result = Resize(indexed, 5, 5);
    ASSERT_TRUE(result.IsValid());
    EXPECT_EQ(result->GetPixelFormat(), PF_PALETTE8);
    BYTE bgr[3];
    result->GetPixel(2, 2, bgr);
    EXPECT_EQ(bgr[1], 255);
}

TEST_F(ResampleTest, SharpTypeKeepsAlphaOfAlphaPictures)
{
    CResampleParams params;
    params.width = 30;
    params.height = 20;
    params.filterType = CResample::kSharpCubic;
    CDIBPtr result = CResample().Apply(testpic::Filled32(20, 16, 1, 2, 3, 90), params);
    ASSERT_TRUE(result.IsValid());
    EXPECT_EQ(result->GetPixelFormat(), PF_BGRA32);
    EXPECT_NEAR(testpic::At(result, 10, 10)[3], 90, 1);
    EXPECT_NEAR(testpic::At(result, 10, 10)[2], 3, 1);
}

TEST_F(ResampleTest, WrongTargetIsRefused)
{
    CResampleParams params;
    params.width = 10;
    params.height = 10;
    params.target = testpic::Make(10, 9, 24);
    EXPECT_FALSE(CResample().Apply(testpic::Filled24(4, 4, 1, 1, 1), params).IsValid());
}

// A filter whose framework setting forces the thread count.
class ForcedThreadsResample : public CResample {
public:
    explicit ForcedThreadsResample(std::int32_t forced) { m_forcedThreadCount = forced; }
};

TEST_F(ResampleTest, AnswersTheFrameworkQueries)
{
    CResample filter;
    EXPECT_EQ(filter.GetFilterId(), 7);
    EXPECT_EQ(filter.GetNameStringId(), 8162);
    EXPECT_EQ(filter.GetThreadCount(), 2);
    for (auto [forced, threads] : {std::pair{1, 1}, {-1, 2}, {0, 2}, {8, 2}})
        EXPECT_EQ(ForcedThreadsResample(forced).GetThreadCount(), threads) << forced;

    CResampleParams params;
    params.width = 31;
    params.height = 17;
    const SIZE asked = filter.GetOutputSize(testpic::Make(5, 900, 24), params);
    EXPECT_EQ(asked.cx, 31);
    EXPECT_EQ(asked.cy, 17);
    const SIZE none = filter.GetOutputSize(testpic::Make(5, 9, 24), CFilterParams());
    EXPECT_EQ(none.cx, 0);
    EXPECT_EQ(none.cy, 0);
}

} // namespace
