#include "imaging/ops/ImageOps.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/testing/TestPictures.h"

#include <gtest/gtest.h>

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
