#include "core/datetime/CalendarDateTime.h"

#include <gtest/gtest.h>

#include "platform/fs/FileTime.h"
#include "platform/text/Utf.h"

#include <ostream>
#include <string>

namespace {

std::string Text(const CalendarDateTime& v)
{
    const CString s = v.ToCompactText();
    return text::ToUtf8(std::u16string_view(s.GetString(), s.GetLength()));
}

struct ArithmeticCase {
    CalendarDateTime start;
    bool add;
    CalendarTimeSpan span;
    const char* result;
    friend void PrintTo(const ArithmeticCase& c, std::ostream* os)
    {
        *os << Text(c.start) << (c.add ? " + " : " - ") << c.span.days << "d " << c.span.hours << "h "
            << c.span.minutes << "m " << c.span.seconds << "s";
    }
};

class CalendarArithmetic : public testing::TestWithParam<ArithmeticCase> {};

TEST_P(CalendarArithmetic, CarriesThroughMonthsAndYears)
{
    const ArithmeticCase& c = GetParam();
    EXPECT_EQ(Text(c.add ? c.start + c.span : c.start - c.span), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalendarArithmetic,
    testing::Values(ArithmeticCase{{2016, 2, 28, 23, 59, 59}, true, {0, 0, 0, 1}, "20160229000000"},
                    ArithmeticCase{{2100, 2, 28, 0, 0, 0}, true, {1, 0, 0, 0}, "21000301000000"},
                    ArithmeticCase{{2000, 2, 28, 0, 0, 0}, true, {1, 0, 0, 0}, "20000229000000"},
                    ArithmeticCase{{2015, 12, 31, 0, 0, 0}, true, {1, 0, 0, 0}, "20160101000000"},
                    ArithmeticCase{{2016, 1, 1, 0, 0, 0}, false, {0, 0, 0, 1}, "20151231235959"},
                    ArithmeticCase{{2016, 3, 31, 0, 0, 0}, false, {31, 0, 0, 0}, "20160229000000"},
                    ArithmeticCase{{2016, 1, 1, 0, 0, 0}, true, {366, 0, 0, 0}, "20170101000000"},
                    ArithmeticCase{{2016, 1, 1, 0, 0, 0}, true, {0, 0, 0, 100000}, "20160102034640"},
                    ArithmeticCase{{2016, 1, 1, 0, 0, 0}, true, {0, 49, 61, 61}, "20160103020201"},
                    ArithmeticCase{{2016, 3, 1, 0, 0, 0}, false, {0, 0, 0, 1}, "20160229235959"},
                    ArithmeticCase{{2017, 3, 1, 0, 0, 0}, false, {365, 0, 0, 0}, "20160301000000"},
                    // Months outside 1..12 are carried into the year instead of looping forever.
                    ArithmeticCase{{2016, 14, 1, 0, 0, 0}, true, {1, 0, 0, 0}, "20170202000000"},
                    ArithmeticCase{{2016, 0, 1, 0, 0, 0}, false, {1, 0, 0, 0}, "20151130000000"},
                    ArithmeticCase{{2016, 25, 1, 0, 0, 0}, false, {1, 0, 0, 0}, "20171231000000"}));

TEST(CalendarDateTime, CompactTextHasFourteenDigits)
{
    EXPECT_EQ(Text({2016, 7, 4, 9, 5, 3}), "20160704090503");
    EXPECT_EQ(Text({987, 1, 2, 0, 0, 0}), "09870102000000");
}

TEST(CalendarDateTime, ComparesFieldByFieldFromTheYear)
{
    const CalendarDateTime a(2016, 7, 4, 9, 5, 3);
    EXPECT_LT(a, CalendarDateTime(2016, 7, 4, 9, 5, 4));
    EXPECT_LT(a, CalendarDateTime(2017, 1, 1, 0, 0, 0));
    EXPECT_GT(a, CalendarDateTime(2016, 6, 30, 23, 59, 59));
    EXPECT_EQ(a, CalendarDateTime(2016, 7, 4, 9, 5, 3));
}

TEST(CalendarDateTime, FileTimesRoundTripInUtc)
{
    CalendarDateTime epoch;
    ASSERT_TRUE(epoch.FromFileTime(fs::QuadToFileTime(fs::kUnixEpochAsFileTime + 5'000'000)));
    EXPECT_EQ(Text(epoch), "19700101000000") << "milliseconds are dropped";

    const CalendarDateTime value(2016, 2, 29, 23, 59, 58);
    FILETIME ft;
    ASSERT_TRUE(value.ToFileTime(ft));
    CalendarDateTime back;
    ASSERT_TRUE(back.FromFileTime(ft));
    EXPECT_EQ(back, value);

    CalendarDateTime unchanged = value;
    EXPECT_FALSE(unchanged.FromFileTime(fs::QuadToFileTime(1ull << 63)));
    EXPECT_EQ(unchanged, value);
}

TEST(CalendarDateTime, InvalidDatesAreNotFileTimes)
{
    FILETIME ft;
    for (const CalendarDateTime& bad : {CalendarDateTime(2016, 13, 1, 0, 0, 0), CalendarDateTime(2015, 2, 29, 0, 0, 0),
                                        CalendarDateTime(1600, 12, 31, 0, 0, 0),
                                        CalendarDateTime(2016 + 65536, 1, 1, 0, 0, 0),
                                        CalendarDateTime(2016, 1, 1, -1, 0, 0)})
        EXPECT_FALSE(bad.ToFileTime(ft)) << Text(bad);
}

struct MonthCase {
    int year, month, days, firstWeekday;
    friend void PrintTo(const MonthCase& c, std::ostream* os) { *os << c.year << '-' << c.month; }
};

class CalendarMonths : public testing::TestWithParam<MonthCase> {};

TEST_P(CalendarMonths, LengthAndFirstWeekday)
{
    const MonthCase& c = GetParam();
    EXPECT_EQ(DaysInMonth(c.year, c.month), c.days);
    EXPECT_EQ(FirstWeekdayOfMonth(c.year, c.month), c.firstWeekday);
}

INSTANTIATE_TEST_SUITE_P(Cases, CalendarMonths,
                         testing::Values(MonthCase{2016, 2, 29, 1}, MonthCase{2100, 2, 28, 1},
                                         MonthCase{2000, 2, 29, 2}, MonthCase{2015, 2, 28, 0},
                                         MonthCase{2016, 5, 31, 0}, MonthCase{2016, 4, 30, 5},
                                         MonthCase{2024, 1, 31, 1}, MonthCase{2016, 13, -1, -1},
                                         MonthCase{2016, 0, -1, -1}, MonthCase{1600, 1, 31, -1}));

} // namespace
