#include "imaging/ops/ImageOps.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/reduce/AreaReducer.h"
#include "imaging/testing/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace {

using ImageOpsTest = FactoryTest;

struct Calls {
    std::vector<int> done;
};

int Record(void* context, std::int32_t done, std::int32_t)
{
    static_cast<Calls*>(context)->done.push_back(done);
    return 1;
}

TEST_F(ImageOpsTest, AreaMethodStopsFeedingWhenTheLastRowIsDone)
{
    Calls calls;
    CDIBPtr result = ResizeDIB(testpic::Filled24(40, 40, 1, 2, 3), {10, 10}, ResizeArea, Record, &calls);
    ASSERT_TRUE(result.IsValid());
    EXPECT_EQ(result->GetPixelFormat(), PF_BGR24);
    ASSERT_FALSE(calls.done.empty());
    EXPECT_EQ(calls.done.front(), 1);
    EXPECT_LE(calls.done.back(), 40);
    EXPECT_EQ(testpic::At(result, 5, 5)[2], 3);
}

// Noise in every channel, a white strip along the right edge and a black
// one along the top (the last storage rows).
CDIBPtr StripedNoise(std::int32_t w, std::int32_t h)
{
    CDIBPtr dib = testpic::Make(w, h, 24);
    std::mt19937 random(11);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                testpic::At(dib, x, y)[c] = x >= w - 4 ? 255 : (y >= h - 4 ? 0 : BYTE(random()));
    return dib;
}

// How much of source pixel i (of n) lies in destination pixel d (of m),
// measured in source pixels.
double Coverage(std::int32_t i, std::int32_t d, std::int32_t n, std::int32_t m)
{
    const double low = double(d) * n / m, high = double(d + 1) * n / m;
    return std::max(0.0, std::min<double>(high, i + 1) - std::max<double>(low, i));
}

// The mean of the source over the area of destination pixel (x, y), channel c.
double AreaMean(const CDIBPtr& source, SIZE size, std::int32_t x, std::int32_t y, int c)
{
    const std::int32_t W = source->GetWidth(), H = source->GetHeight();
    double sum = 0.0, area = 0.0;
    for (std::int32_t j = 0; j < H; ++j)
        for (std::int32_t i = 0; i < W; ++i) {
            const double weight = Coverage(i, x, W, size.cx) * Coverage(j, y, H, size.cy);
            sum += weight * testpic::At(source, i, j)[c];
            area += weight;
        }
    return sum / area;
}

// Reductions weigh every source pixel once, edges included, and shift
// nothing: the area methods at any ratio, the box filter at whole ratios,
// give the mean of each destination pixel's area, within the rounding of
// their two passes (the area methods round, the box filter truncates).
TEST_F(ImageOpsTest, ReductionsGiveTheMeansOfTheirAreas)
{
    struct Case {
        SIZE source, size;
        bool wholeRatio;
    };
    const Case cases[] = {
        {{80, 80}, {10, 10}, true}, {{90, 70}, {9, 7}, true}, {{80, 80}, {30, 20}, false}, {{61, 37}, {13, 11}, false},
    };
    for (const Case& c : cases) {
        const CDIBPtr source = StripedNoise(c.source.cx, c.source.cy);
        std::vector<std::pair<CDIBPtr, double>> results = {{ResizeDIB(source, c.size, ResizeArea), 1.0}};
        if (c.wholeRatio)
            results.emplace_back(ResampleDIB(source, c.size, 0), 2.0);
        for (const auto& [result, tolerance] : results) {
            ASSERT_TRUE(result.IsValid());
            for (std::int32_t y = 0; y < c.size.cy; ++y)
                for (std::int32_t x = 0; x < c.size.cx; ++x)
                    for (int ch = 0; ch < 3; ++ch)
                        ASSERT_NEAR(testpic::At(result, x, y)[ch], AreaMean(source, c.size, x, y, ch), tolerance)
                            << c.source.cx << "x" << c.source.cy << " to " << c.size.cx << "x" << c.size.cy << " at "
                            << x << "," << y << " channel " << ch;
        }
    }
}

// Large pictures are reduced in bands on several threads; the bytes are
// those of one reducer fed every row in turn, sharpened or not.
TEST_F(ImageOpsTest, AreaBandsGiveTheBytesOfOneRun)
{
    const CDIBPtr source = testpic::Make(4000, 3001, 24);
    for (std::int32_t y = 0; y < source->GetHeight(); ++y)
        for (std::int32_t i = 0; i < 3 * source->GetWidth(); ++i)
            source->GetRow(y)[i] = BYTE((i * 7 + y * 13) % 251 + (i / 300) % 5);
    const SIZE size{333, 217};
    for (bool sharpen : {false, true}) {
        CAreaReducer reducer;
        ASSERT_EQ(reducer.Init(source->GetSize(), size, 24, false, nullptr, sharpen), 0);
        std::vector<std::vector<BYTE>> rows;
        std::vector<BYTE> row(reducer.OutputRowBytes());
        for (std::int32_t y = 0; y <= source->GetHeight(); ++y)
            if (reducer.PushRow(source->GetRow(std::min(y, source->GetHeight() - 1)), row.data()))
                rows.push_back(row);
        ASSERT_EQ(rows.size(), std::size_t(size.cy));
        const CDIBPtr result = ResizeDIB(source, size, sharpen ? ResizeAreaSharpen : ResizeArea);
        ASSERT_TRUE(result.IsValid());
        for (std::int32_t y = 0; y < size.cy; ++y)
            ASSERT_EQ(std::memcmp(result->GetRow(y), rows[y].data(), std::size_t(size.cx) * 3), 0)
                << "row " << y << (sharpen ? " sharpened" : "");
    }
}

TEST_F(ImageOpsTest, AreaResultFormats)
{
    struct Case {
        CDIBPtr source;
        int expected;
    };
    const Case cases[] = {
        {testpic::Grey8(20, 20, 9), PF_GREY8},
        {testpic::Filled32(20, 20, 1, 2, 3, 4), PF_BGR24},
        {testpic::Filled64(20, 20, 1, 2, 3, 4), PF_BGR24},
    };
    for (const Case& c : cases) {
        for (int method : {int(ResizeArea), int(ResizeAreaSharpen), 99}) {
            CDIBPtr result = ResizeDIB(c.source, {7, 5}, method);
            ASSERT_TRUE(result.IsValid());
            EXPECT_EQ(result->GetPixelFormat(), c.expected);
            EXPECT_EQ(result->GetWidth(), 7);
            EXPECT_EQ(result->GetHeight(), 5);
        }
    }
}

TEST_F(ImageOpsTest, NearestReadsRoundedRows)
{
    CDIBPtr source = testpic::Make(4, 100, 24);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 4; ++x)
            testpic::At(source, x, y)[0] = BYTE(y);
    CDIBPtr result = ResizeDIB(source, {4, 30}, ResizeNearest);
    ASSERT_TRUE(result.IsValid());
    const int expected[] = {0, 3, 7, 10};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(testpic::At(result, 0, i)[0], expected[i]);
    EXPECT_EQ(ResizeDIB(testpic::Filled64(8, 8, 1, 2, 3, 4), {4, 4}, ResizeNearest)->GetBitCount(), 64);
}

TEST_F(ImageOpsTest, LargerTargetInOneDirectionTakesTheFilter)
{
    for (int method : {int(ResizeArea), int(ResizeNearest)}) {
        CDIBPtr result = ResizeDIB(testpic::Filled32(10, 10, 1, 2, 3, 4), {20, 5}, method);
        ASSERT_TRUE(result.IsValid());
        EXPECT_EQ(result->GetPixelFormat(), PF_BGRA32); // CResample keeps the format
    }
}

TEST_F(ImageOpsTest, BadRequestsGiveEmptyResults)
{
    EXPECT_FALSE(ResizeDIB(CDIBPtr(), {4, 4}, ResizeArea).IsValid());
    EXPECT_FALSE(ResizeDIB(testpic::Filled24(8, 8, 0, 0, 0), {0, 4}, ResizeArea).IsValid());
    EXPECT_FALSE(ResampleDIB(testpic::Filled24(8, 8, 0, 0, 0), {4, 0}).IsValid());
    EXPECT_TRUE(ResampleDIB(testpic::Filled24(8, 8, 0, 0, 0), {4, 3}).IsValid());
}

} // namespace
