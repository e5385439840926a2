#include "core/curves/ControlPoints.h"
#include "core/curves/CubicSpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace {

CubicSpline Spline(std::vector<POINT> knots, int kind)
{
    CubicSpline s;
    s.SetKind(kind);
    EXPECT_TRUE(s.SetPoints(knots.data(), static_cast<int>(knots.size())));
    s.Solve();
    return s;
}

struct KindCase {
    int kind;
    double x;
    double expected;
    friend void PrintTo(const KindCase& c, std::ostream* os) { *os << "kind " << c.kind << " at " << c.x; }
};

class SplineKinds : public testing::TestWithParam<KindCase> {};

TEST_P(SplineKinds, InterpolateBetweenTwoKnots)
{
    const CubicSpline s = Spline({{0, 0}, {255, 255}}, GetParam().kind);
    // The cosine easing uses pi as a 32-bit float, a few millionths off.
    EXPECT_NEAR(s.Evaluate(GetParam().x), GetParam().expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplineKinds,
                         testing::Values(KindCase{2, 100, 100}, KindCase{7, 100, 100}, KindCase{0, 63.75, 63.75},
                                         KindCase{1, 127.5, 127.5}, KindCase{1, 0, 0}, KindCase{1, 255, 255},
                                         KindCase{2, 256, 0}, KindCase{0, -1, 0}));

TEST(CubicSpline, NaturalSplinePassesThroughItsKnotsWithFlatEnds)
{
    const CubicSpline s = Spline({{0, 0}, {128, 200}, {255, 255}}, CubicSpline::Natural);
    EXPECT_NEAR(s.Evaluate(0), 0, 1e-9);
    EXPECT_NEAR(s.Evaluate(128), 200, 1e-9);
    EXPECT_NEAR(s.Evaluate(255), 255, 1e-9);

    // A central second difference is exact for a cubic segment.
    auto secondDerivative = [&](double x, double h) {
        return (s.Evaluate(x - h) - 2 * s.Evaluate(x) + s.Evaluate(x + h)) / (h * h);
    };
    EXPECT_NEAR(secondDerivative(0.001, 0.001), 0, 1e-4);
    EXPECT_NEAR(secondDerivative(254.999, 0.001), 0, 1e-4);
    EXPECT_LT(secondDerivative(64, 1), -0.001) << "the curve bends between its ends";

    const double h = 1e-6;
    const double left = (s.Evaluate(128) - s.Evaluate(128 - h)) / h;
    const double right = (s.Evaluate(128 + h) - s.Evaluate(128)) / h;
    EXPECT_NEAR(left, right, 1e-3) << "the slope is continuous at an inner knot";
}

TEST(CubicSpline, SampleCurveFlipsValuesForTheControl)
{
    const CubicSpline s = Spline({{0, 0}, {255, 255}}, CubicSpline::Natural);
    std::vector<int> table(256);
    ASSERT_TRUE(s.SampleCurve(table.data(), 256, 0, 256, 0, 256));
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(table[i], 256 - i) << i;

    EXPECT_FALSE(s.SampleCurve(table.data(), 0, 0, 256, 0, 256));
    EXPECT_FALSE(s.SampleCurve(table.data(), 256, 0, 256, 0, 0));
}

TEST(CubicSpline, KnotsWithEqualXKeepTheLastAndNeverGiveNaN)
{
    CubicSpline s = Spline({{255, 255}, {100, 50}, {0, 0}, {100, 80}}, CubicSpline::Natural);
    EXPECT_EQ(s.GetCount(), 3);
    EXPECT_NEAR(s.Evaluate(100), 80, 1e-9);
    for (double x = 0; x <= 255; x += 0.5)
        ASSERT_FALSE(std::isnan(s.Evaluate(x))) << x;
}

TEST(CubicSpline, RefusesMoreThan256Knots)
{
    std::vector<POINT> knots(257);
    for (int i = 0; i < 257; ++i)
        knots[i] = {i, i};
    CubicSpline s = Spline({{0, 0}, {1, 1}}, CubicSpline::Linear);
    EXPECT_FALSE(s.SetPoints(knots.data(), 257));
    EXPECT_EQ(s.GetCount(), 2);
    EXPECT_TRUE(s.SetPoints(knots.data(), 256));
    EXPECT_EQ(s.GetCount(), 256);
}

TEST(CubicSpline, ExchangesPointsWithTheControlList)
{
    ControlPointList list;
    for (POINT p : {POINT{0, 255}, POINT{255, 0}, POINT{128, 100}})
        InsertControlPoint(list, p.x, p.y);
    CubicSpline s;
    s.SetKind(CubicSpline::Linear);
    ASSERT_TRUE(s.SetPointsFromList(list));
    s.Solve();
    EXPECT_EQ(s.GetCount(), 3);
    EXPECT_NEAR(s.Evaluate(64), 100 + (255 - 100) * (64.0 / 128), 1e-9);

    std::vector<POINT> out(3);
    s.CopyPointsOut(out.data(), list);
    EXPECT_EQ(out[1].x, 128);
    EXPECT_EQ(out[2].y, 0);
}

TEST(ControlPoints, InsertFindAndRemove)
{
    ControlPointList list;
    InsertControlPoint(list, 10, 1);
    InsertControlPoint(list, 30, 3);
    InsertControlPoint(list, 10, 2);
    InsertControlPoint(list, 0, 0);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[2].y, 2) << "a point with an existing x goes after it";
    EXPECT_EQ(FindControlPointByX(list, 10), 1);
    EXPECT_EQ(FindControlPointByX(list, 11), -1);
    EXPECT_EQ(list[0].radius, 3);
    EXPECT_EQ(list[0].endPoint, 0u);

    EXPECT_FALSE(RemoveControlPoint(list, 4));
    EXPECT_FALSE(RemoveControlPoint(list, -1));
    EXPECT_TRUE(RemoveControlPoint(list, 1));
    EXPECT_EQ(list[1].y, 2);
    ControlPointList empty;
    EXPECT_FALSE(RemoveControlPoint(empty, 0));
}

struct HitCase {
    POINT at;
    int index;
    friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.at.x << ',' << c.at.y; }
};

class ControlPointHits : public testing::TestWithParam<HitCase> {};

TEST_P(ControlPointHits, HandlesGrowByFivePixels)
{
    ControlPointList list;
    InsertControlPoint(list, 50, 50);
    InsertControlPoint(list, 100, 50);
    MoveControlPoint(list[1], 100, 20);
    EXPECT_EQ(HitTestControlPoints(list, GetParam().at), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Cases, ControlPointHits,
                         testing::Values(HitCase{{50, 50}, 0}, HitCase{{42, 42}, 0}, HitCase{{41, 50}, -1},
                                         HitCase{{57, 57}, 0}, HitCase{{58, 50}, -1}, HitCase{{100, 50}, -1},
                                         HitCase{{100, 12}, 1}));

} // namespace
