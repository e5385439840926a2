#include "imaging/geometry/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

struct LinesCase {
    const char* name;
    PointD p1, p2, p3, p4;
    int result;
    PointD hit;
};

class IntersectLinesTable : public testing::TestWithParam<LinesCase> {};

TEST_P(IntersectLinesTable, ReportsTheMeetingPoint)
{
    const LinesCase& c = GetParam();
    PointD hit{-99, -99};
    EXPECT_EQ(IntersectLines(c.p1, c.p2, c.p3, c.p4, &hit), c.result) << c.name;
    if (c.result) {
        EXPECT_DOUBLE_EQ(hit.x, c.hit.x) << c.name;
        EXPECT_DOUBLE_EQ(hit.y, c.hit.y) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, IntersectLinesTable,
                         testing::Values(LinesCase{"crossing", {0, 0}, {4, 4}, {0, 4}, {4, 0}, 1, {2, 2}},
                                         LinesCase{"parallel", {0, 0}, {4, 0}, {0, 1}, {4, 1}, 0, {}},
                                         LinesCase{"at p1", {0, 0}, {4, 0}, {0, -1}, {0, 1}, 0, {}},
                                         LinesCase{"at p2", {0, 0}, {4, 0}, {4, -1}, {4, 1}, 0, {}},
                                         LinesCase{"beyond p2", {0, 0}, {2, 0}, {6, -1}, {6, 1}, 1, {6, 0}}));

TEST(Geometry, IntegerFormsRoundAndTruncateAsDocumented)
{
    POINT hit{};
    EXPECT_TRUE(IntersectLinesInt({0, 0}, {10, 10}, {0, 10}, {10, 0}, &hit));
    EXPECT_EQ(hit.x, 5);
    EXPECT_FALSE(IntersectLinesInt({0, 0}, {10, 0}, {10, -3}, {10, 3}, &hit));

    const POINT mid = MidPoint({0, 0}, {-3, 5});
    EXPECT_EQ(mid.x, -1);
    EXPECT_EQ(mid.y, 2);

    const POINT rotated = RotatePoint({10, 0}, {0, 0}, std::numbers::pi / 2);
    EXPECT_EQ(rotated.x, 0);
    EXPECT_EQ(rotated.y, 10);

    EXPECT_EQ(ScaledDiagonal(3, 4, 0.1), 1);
    EXPECT_EQ(ScaledDiagonal(30, 40, 0.5), 25);

    RECT r{1, 2, 3, 4};
    ScaleRect(&r, 1.5, 2.0);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.right, 5);
    EXPECT_EQ(r.bottom, 8);
    ScaleRect(nullptr, 2, 2);
}

TEST(Geometry, DistancesAnglesAndOffsets)
{
    EXPECT_DOUBLE_EQ(PointDistance({0, 0}, {3, 4}), 5.0);
    EXPECT_DOUBLE_EQ(SegmentElevation({0, 0}, {0, 2}), std::numbers::pi / 2);
    const PointD extended = ExtendSegment({0, 0}, {3, 4}, 5);
    EXPECT_NEAR(extended.x, 6, 1e-12);
    EXPECT_NEAR(extended.y, 8, 1e-12);
    EXPECT_TRUE(IsPointWithinRadius({0, 0}, {3, 4}, 6));
    EXPECT_FALSE(IsPointWithinRadius({0, 0}, {3, 4}, 5));
    const POINT path[] = {{0, 0}, {0, 5}, {3, 5}, {3, 5}};
    EXPECT_TRUE(IsRectilinearPath(path, 3));
    EXPECT_FALSE(IsRectilinearPath(path, 4));
}

TEST(Geometry, PointNearRectangle)
{
    const RECT r{10, 10, 20, 20};
    EXPECT_TRUE(IsPointNearRect({15, 15}, r, 1));
    EXPECT_FALSE(IsPointNearRect({15, 15}, r, 0));
    EXPECT_TRUE(IsPointNearRect({23, 24}, r, 6));
    EXPECT_FALSE(IsPointNearRect({23, 24}, r, 5));
}

TEST(Geometry, SliderMapsThroughTheSizeSpline)
{
    for (int maximum : {50, 400, 2500}) {
        EXPECT_EQ(MapSliderToSize(0.0, maximum), 0);
        EXPECT_EQ(MapSliderToSize(0.01, maximum), 1);
        EXPECT_GE(MapSliderToSize(1.0, maximum), maximum - 1);
        EXPECT_LE(MapSliderToSize(1.0, maximum), maximum);
        EXPECT_EQ(MapSliderToSize(0.25, maximum), std::min(maximum / 4, 100));
        EXPECT_LE(MapSliderToSize(0.5, maximum), MapSliderToSize(0.75, maximum));
    }
}

TEST(Geometry, ClippedPixelsAreTinted)
{
    int r = 255, g = 255, b = 255;
    MarkClippedPixel(r, g, b, 255, 5, 250);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);

    int r2 = 0, g2 = 100, b2 = 100;
    MarkClippedPixel(r2, g2, b2, 255, 5, 250);
    EXPECT_EQ(r2, 0);
    EXPECT_EQ(g2, 152); // 100 x 2/3 + 255 / 3
    EXPECT_EQ(b2, 67);

    int r3 = 100, g3 = 100, b3 = 100;
    MarkClippedPixel(r3, g3, b3, 255, 5, 250);
    EXPECT_EQ(g3, 100);
}

TEST(Geometry, DensifiedStrokeStepsOnePixel)
{
    std::vector<POINT> stroke{{0, 0}, {5, 0}};
    DensifyPolyline(stroke);
    ASSERT_EQ(stroke.size(), 7u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(stroke[i].x, i);
    EXPECT_EQ(stroke[6].x, 5);

    std::vector<POINT> diagonal{{0, 0}, {1, 1}, {-20, 13}};
    DensifyPolyline(diagonal);
    for (std::size_t i = 1; i < diagonal.size(); ++i)
        EXPECT_LE(PointDistance(diagonal[i - 1], diagonal[i]), std::sqrt(2.0) + 1e-9);
}

TEST(Geometry, GaussianProfile)
{
    float out[5] = {};
    FillGaussian(2.0f, 1.0f, 4.0f, 1.0f, out, 5);
    EXPECT_FLOAT_EQ(out[2], 5.0f);
    EXPECT_FLOAT_EQ(out[1], out[3]);
    EXPECT_NEAR(out[0], 1.0f + 4.0f * std::exp(-2.0f), 1e-6);
}

TEST(Geometry, BandPlacementInBottomUpDestination)
{
    BandPlacementInput in;
    in.processing = {10, 20, 60, 80};
    in.preview = {5, 10, 105, 90};
    in.pictureP = {200, 100};
    in.pictureQ = {100, 50};
    in.sourceWidth = 200;
    in.destination = {100, 50};
    in.extraHeight = 2;
    BandPlacement out;
    ComputeBandPlacement(in, out);
    EXPECT_DOUBLE_EQ(out.scale, 0.5);
    EXPECT_EQ(out.xOffset, 5);
    EXPECT_EQ(out.bottomMargin, 10);
    EXPECT_EQ(out.bandWidth, 50);
    EXPECT_EQ(out.bandHeight, 50 - 10 + 2); // cut by Q's height
    EXPECT_EQ(out.destinationX, 2);
    EXPECT_EQ(out.destinationRow, 50 - 45 - 1);

    in.useSelection = true;
    in.selection = {3, 4, 30, 40};
    ComputeBandPlacement(in, out);
    EXPECT_EQ(out.destinationX, 3);
    EXPECT_EQ(out.destinationRow, 50 - 40 - 1);
}

} // namespace
