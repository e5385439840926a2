#include "platform/text/WideC.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>

namespace {

TEST(WideC, WtoiReadsALeadingDecimalInteger)
{
    struct Case { const WCHAR* in; int expected; };
    const Case cases[] = {
        {u"42", 42}, {u"  \t\n-17xyz", -17}, {u"+5", 5}, {u"1,5", 1}, {u"007", 7},
        {u"2147483647", INT_MAX}, {u"-2147483648", INT_MIN},
        {u"99999999999999999999", INT_MAX}, {u"-99999999999", INT_MIN},
        {u"abc", 0}, {u"", 0}, {u"- 5", 0}, {u"\u00A012", 0}, {nullptr, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::_wtoi(c.in), c.expected) << (c.in ? static_cast<int>(c.in[0]) : -1);
}

TEST(WideC, WcstodReadsARealAndReportsWhereItStopped)
{
    struct Case { const WCHAR* in; double expected; int consumed; };
    const Case cases[] = {
        {u"1.5", 1.5, 3}, {u"  -2.5e3x", -2500.0, 8}, {u"1,5", 1.0, 1}, {u".5", 0.5, 2}, {u"5.", 5.0, 2},
        {u"0x1p4", 16.0, 5}, {u"1.5\u00E9", 1.5, 3}, {u"1e", 1.0, 1}, {u"abc", 0.0, 0}, {u"  ", 0.0, 0},
        {u"-inf", -HUGE_VAL, 4}, {u"1e999", HUGE_VAL, 5},
    };
    for (const Case& c : cases) {
        WCHAR* end = nullptr;
        EXPECT_EQ(text::wcstod(c.in, &end), c.expected) << c.consumed;
        EXPECT_EQ(end - c.in, c.consumed) << c.expected;
        EXPECT_EQ(text::_wtof(c.in), c.expected);
    }
    WCHAR* end = nullptr;
    EXPECT_TRUE(std::isnan(text::wcstod(u"nan(1)", &end)));
    EXPECT_EQ(*end, u'\0');
    errno = 0;
    text::wcstod(u"1e-999", nullptr);
    EXPECT_EQ(errno, ERANGE);
    EXPECT_EQ(text::wcstod(nullptr, &end), 0.0);
    EXPECT_EQ(end, nullptr);
}

TEST(WideC, WcsicmpIgnoresCaseBeyondAscii)
{
    struct Case { const WCHAR* a; const WCHAR* b; int expected; };
    const Case cases[] = {
        {u"C:/Photos/IMG.JPG", u"c:/photos/img.jpg", 0},
        {u"\u00C9t\u00C9", u"\u00E9t\u00E9", 0},
        {u"abc", u"ABD", -1},
        {u"_", u"a", -1}, // letters fold to lower case, so '_' sorts first
        {u"ab", u"A", 1},
        {nullptr, u"", 0},
        {u"x", nullptr, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::_wcsicmp(c.a, c.b), c.expected) << c.expected;
}

} // namespace
