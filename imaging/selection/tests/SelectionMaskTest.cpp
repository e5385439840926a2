#include "imaging/dib/DIB.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/selection/SelectionMask.h"

namespace {

using SelectionMaskTest = FactoryTest;

TEST_F(SelectionMaskTest, StartsEmptyWithAClearGreyMask)
{
    CSelectionMask selection(33, 7);
    EXPECT_EQ(selection.combineMode, CSelectionMask::Replace);
    EXPECT_EQ(selection.GetPointCapacity(), 500u);
    EXPECT_EQ(selection.GetVerticalRunCapacity(), 500u);
    EXPECT_EQ(selection.GetHorizontalRunCapacity(), 500u);
    EXPECT_EQ(selection.GetPointCount(), 0u);
    EXPECT_EQ(selection.bounds.left, 65535);
    EXPECT_EQ(selection.bounds.top, 65535);
    EXPECT_EQ(selection.bounds.right, 0);
    EXPECT_EQ(selection.phaseStepped, 1);
    EXPECT_EQ(selection.GetPoints()[499].x, 0);

    const CDIBPtr& mask = selection.GetMask();
    ASSERT_TRUE(mask.IsValid());
    EXPECT_EQ(mask->GetPixelFormat(), PF_GREY8);
    EXPECT_EQ(mask->GetWidth(), 33);
    EXPECT_EQ(mask->GetColorTable()[200].rgbRed, 200);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 33; ++x)
            ASSERT_EQ(mask->GetRow(y)[x], 0);
}

TEST_F(SelectionMaskTest, FullArraysDoubleAndKeepTheirItems)
{
    CSelectionMask selection(1, 1);
    for (int i = 0; i < 501; ++i) {
        selection.AddPoint(POINT{i, -i});
        selection.AddHorizontalRun(RECT{i, 0, i + 1, 1});
    }
    EXPECT_EQ(selection.GetPointCapacity(), 1000u);
    EXPECT_EQ(selection.GetPointCount(), 501u);
    EXPECT_EQ(selection.GetPoints()[0].x, 0);
    EXPECT_EQ(selection.GetPoints()[500].y, -500);
    EXPECT_EQ(selection.GetHorizontalRunCapacity(), 1000u);
    EXPECT_EQ(selection.GetVerticalRunCapacity(), 500u);
}

TEST_F(SelectionMaskTest, RefusedMaskLeavesAnEmptyHandle)
{
    CDIBFactory::SetPixelMemoryBudget(1024);
    CSelectionMask selection(4000, 4000);
    EXPECT_FALSE(selection.GetMask().IsValid());
    EXPECT_EQ(selection.GetWidth(), 4000);
    EXPECT_EQ(selection.GetPointCapacity(), 500u);
    factory->ClearAllocationFailed();
}

} // namespace
