#include "imaging/composite/BlendPlacedMask.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/testing/TestPictures.h"

#include <vector>

namespace {

using BlendPlacedMaskTest = FactoryTest;

// Storage row of a top-down row in an 8-row picture.
constexpr int Row(int topDown) { return 7 - topDown; }

TEST_F(BlendPlacedMaskTest, MaskIsPlacedFromTheTopAndCutAtTheEdges)
{
    CDIBPtr base = testpic::Filled24(8, 8, 0, 0, 0);
    CDIBPtr mask = testpic::Grey8(4, 4, 255);
    IPCombineParams params;
    params.AddPoint = POINT{-2, 1};
    ASSERT_TRUE(BlendDIBThroughPlacedMask(base, testpic::Filled24(8, 8, 90, 90, 90), mask, params));
    for (int top = 0; top < 8; ++top)
        for (int x = 0; x < 8; ++x) {
            const bool covered = x < 2 && top >= 1 && top <= 4;
            ASSERT_EQ(testpic::At(base, x, Row(top))[1], covered ? 90 : 0) << x << "," << top;
        }
}

TEST_F(BlendPlacedMaskTest, MaskColumnsAreEnteredAtTheCutOffset)
{
    CDIBPtr base = testpic::Filled24(8, 8, 0, 0, 0);
    CDIBPtr mask = testpic::Grey8(4, 1, 0);
    testpic::At(mask, 3, 0)[0] = 255; // only the last mask column blends
    IPCombineParams params;
    params.AddPoint = POINT{-1, 0};
    ASSERT_TRUE(BlendDIBThroughPlacedMask(base, testpic::Filled24(8, 8, 90, 90, 90), mask, params));
    EXPECT_EQ(testpic::At(base, 2, Row(0))[0], 90);
    EXPECT_EQ(testpic::At(base, 1, Row(0))[0], 0);
    EXPECT_EQ(testpic::At(base, 3, Row(0))[0], 0);
}

TEST_F(BlendPlacedMaskTest, SecondMaskAndOpacityScaleTheAmount)
{
    CDIBPtr base = testpic::Filled32(8, 8, 0, 0, 0, 255);
    CDIBPtr second = testpic::Grey8(8, 8, 255);
    testpic::At(second, 4, 4)[0] = 0;
    IPCombineParams params;
    ASSERT_TRUE(BlendDIBThroughPlacedMask(base, testpic::Filled32(8, 8, 200, 200, 200, 255), testpic::Grey8(8, 8, 255),
                                          params, second));
    EXPECT_EQ(testpic::At(base, 4, 4)[0], 0);
    EXPECT_EQ(testpic::At(base, 3, 4)[0], 200);

    CDIBPtr untouched = testpic::Filled32(8, 8, 0, 0, 0, 255);
    params.Opacity = 0;
    ASSERT_TRUE(BlendDIBThroughPlacedMask(untouched, testpic::Filled32(8, 8, 200, 200, 200, 255),
                                          testpic::Grey8(8, 8, 255), params));
    EXPECT_EQ(testpic::At(untouched, 3, 4)[0], 0);
}

TEST_F(BlendPlacedMaskTest, OverlayOfAnotherFormatIsConverted)
{
    CDIBPtr base = testpic::Filled24(8, 8, 0, 0, 0);
    ASSERT_TRUE(BlendDIBThroughPlacedMask(base, testpic::Filled32(8, 8, 10, 20, 30, 255), testpic::Grey8(8, 8, 255),
                                          IPCombineParams{}));
    EXPECT_EQ(testpic::At(base, 5, 5)[2], 30);
}

TEST_F(BlendPlacedMaskTest, MaskOutsideTheBaseChangesNothing)
{
    CDIBPtr base = testpic::Filled24(8, 8, 0, 0, 0);
    IPCombineParams params;
    for (POINT at : {POINT{8, 0}, POINT{-4, 0}, POINT{0, 8}, POINT{0, -4}}) {
        params.AddPoint = at;
        EXPECT_TRUE(BlendDIBThroughPlacedMask(base, testpic::Filled24(8, 8, 90, 90, 90), testpic::Grey8(4, 4, 255), params));
    }
    EXPECT_EQ(base->CopyBitsPacked(), testpic::Filled24(8, 8, 0, 0, 0)->CopyBitsPacked());
}

TEST_F(BlendPlacedMaskTest, RefusalsLeaveTheBase)
{
    struct Case {
        const char* name;
        CDIBPtr base, overlay, mask, second;
    };
    const std::vector<Case> cases = {
        {"overlay size", testpic::Filled24(8, 8, 1, 1, 1), testpic::Filled24(8, 7, 9, 9, 9), testpic::Grey8(8, 8, 255), {}},
        {"wide mask", testpic::Filled24(8, 8, 1, 1, 1), testpic::Filled24(8, 8, 9, 9, 9), testpic::Grey16(8, 8, 255), {}},
        {"second size", testpic::Filled24(8, 8, 1, 1, 1), testpic::Filled24(8, 8, 9, 9, 9), testpic::Grey8(8, 8, 255),
         testpic::Grey8(4, 4, 255)},
        {"wide base", testpic::Filled64(8, 8, 1, 1, 1, 1), testpic::Filled64(8, 8, 9, 9, 9, 9), testpic::Grey8(8, 8, 255), {}},
        {"no mask", testpic::Filled24(8, 8, 1, 1, 1), testpic::Filled24(8, 8, 9, 9, 9), {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(BlendDIBThroughPlacedMask(c.base, c.overlay, c.mask, IPCombineParams{}, c.second)) << c.name;
        EXPECT_EQ(testpic::At(c.base, 2, 2)[0], 1) << c.name;
    }
}

} // namespace
