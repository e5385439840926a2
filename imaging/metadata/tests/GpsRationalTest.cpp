// GPS coordinates, rationals and bounded formatting.
#include "imaging/metadata/gps/GpsCoordinate.h"
#include "imaging/metadata/tests/TestTexts.h"
#include "imaging/metadata/text/BoundedFormat.h"

#include <gtest/gtest.h>

namespace metadata {
namespace {

TEST(Rational, Quotients)
{
    double v = 42;
    EXPECT_FALSE(Rational(1, 0).GetDouble(v));
    EXPECT_EQ(v, 42);
    EXPECT_TRUE(Rational(-1, 2).GetDouble(v));
    EXPECT_EQ(v, -0.5);
    EXPECT_TRUE(Rational(0, 5).GetDouble(v));
    EXPECT_EQ(v, 0);
}

TEST(BoundedFormat, FitsOrReportsWithoutOverrun)
{
    WCHAR buffer[12];
    EXPECT_EQ(FormatString12(buffer, u"%d/3", -3), 4);
    EXPECT_EQ(std::u16string(buffer), u"-3/3");
    EXPECT_EQ(FormatString12(buffer, u"%s", u"a text far longer than twelve"), -1);
    EXPECT_EQ(std::u16string(buffer).size(), 11u) << "cut and terminated";
}

TEST(GpsCoordinate, DecimalAndParts)
{
    GpsCoordinate south(-33.5);
    int d = 0, m = 0, sign = 0;
    double s = 1;
    south.GetParts(d, m, s, sign);
    EXPECT_EQ(sign, -1);
    EXPECT_EQ(d, 33);
    EXPECT_EQ(m, 30);
    EXPECT_NEAR(s, 0, 1e-9);
    EXPECT_NEAR(GpsCoordinate(10, 30, 36, -1).GetDecimal(), -10.51, 1e-12);
    EXPECT_NEAR(GpsCoordinate(Rational(10, 1), Rational(30, 1), Rational(36, 1), 1).GetDecimal(), 10.51, 1e-12);
}

TEST(GpsCoordinate, TextRunsAndFormatting)
{
    testing::CommaLocale comma;
    GpsCoordinate c(u"12° 34' 56.7\"", 64, 1);
    int d = 0, m = 0, sign = 0;
    double s = 0;
    c.GetParts(d, m, s, sign);
    EXPECT_EQ(d, 12);
    EXPECT_EQ(m, 34);
    EXPECT_NEAR(s, 56.7, 1e-9);
    WCHAR buffer[64];
    ASSERT_TRUE(c.FormatParts(buffer, 64, &sign));
    EXPECT_EQ(std::u16string(buffer), u"12, 34' 56.700000\"");
    Rational rd, rm, rs;
    c.GetRationals(rd, rm, rs, sign);
    EXPECT_EQ(rs.GetNumerator(), 56700);
    EXPECT_EQ(rs.GetDenominator(), 1000);
}

TEST(GpsCoordinate, RectangleAcrossTheMeridianAndOnTheEdge)
{
    const GpsCoordinate lat1(10), lat2(20), lon1(170), lon2(-170);
    struct Case { double lat, lon; bool inside; };
    for (const Case& c : {Case{15, 175, true}, Case{15, -175, true}, Case{15, 0, false}, Case{10, 175, false},
                          Case{15, 170, false}}) {
        EXPECT_EQ(IsInsideRectangle(lat1, lon1, lat2, lon2, GpsCoordinate(c.lat), GpsCoordinate(c.lon)), c.inside)
            << c.lat << "," << c.lon;
    }
    EXPECT_TRUE(IsInsideRectangle(lat1, GpsCoordinate(-10), lat2, GpsCoordinate(10), GpsCoordinate(15),
                                  GpsCoordinate(0)));
}

} // namespace
} // namespace metadata
