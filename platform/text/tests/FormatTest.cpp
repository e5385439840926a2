#include "platform/text/Format.h"

#include "platform/text/CString.h"
#include "platform/text/Utf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

using text::FormatArg;

struct Case {
    const char* fmt;
    std::vector<FormatArg> args;
    const char* expected;
};

// Formats the case through the narrow formatter and, with the format turned
// into UTF-16, through the wide one; both must give the same text.
void ExpectBothWidths(const Case& c)
{
    EXPECT_EQ(text::FormatArgs(c.fmt, c.args.data(), c.args.size()), c.expected) << "narrow " << c.fmt;
    const std::u16string wideFmt = text::ToUtf16(c.fmt);
    EXPECT_EQ(text::FormatArgs(wideFmt.c_str(), c.args.data(), c.args.size()), text::ToUtf16(c.expected))
        << "wide " << c.fmt;
}

const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(Format, IntegerConversions)
{
    const Case cases[] = {
        {"%d", {42}, "42"},
        {"%i", {-42}, "-42"},
        {"%5d|%-5d|", {42, 42}, "   42|42   |"},
        {"%05d", {-42}, "-0042"},
        {"%+d %+d", {42, -42}, "+42 -42"},
        {"% d|%+ d", {42, 42}, " 42|+42"},
        {"%.4d|%2.2d|%.0d|", {42, 5, 0}, "0042|05||"},
        {"%08.3d", {5}, "     005"}, // a precision turns the zero flag off
        {"%-08d|", {5}, "5       |"},
        {"%0d", {7}, "7"},
        {"%d", {std::int64_t{5000000000}}, "705032704"}, // plain and l sizes are 32 bits
        {"%u", {-1}, "4294967295"},
        {"%ld|%lu", {-5, -1}, "-5|4294967295"},
        {"%hu|%hd|%hd", {70000, -1, 65535}, "4464|-1|-1"},
        {"%hhd|%hhu", {255, -1}, "-1|255"},
        {"%lld", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
        {"%llu", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
        {"%I64d|%I64u", {std::int64_t{-1}, std::int64_t{-1}}, "-1|18446744073709551615"},
        {"%I32d|%I32u", {std::int64_t{-1}, std::int64_t{-1}}, "-1|4294967295"},
        {"%Iu|%zu", {std::size_t{1} << 40, std::size_t{123}}, "1099511627776|123"},
        {"%017I64d", {std::int64_t{123}}, "00000000000000123"},
        {"%010I64d%010d", {std::int64_t{42}, 7}, "00000000420000000007"},
        {"%x|%X|%08X|%x", {255, 255, 0xBEEF, -1}, "ff|FF|0000BEEF|ffffffff"},
        {"%#x|%#X|%#x|%#010x", {255, 255, 0, 255}, "0xff|0XFF|0|0x000000ff"},
        {"%I64x", {std::int64_t{-1}}, "ffffffffffffffff"},
        {"%o|%#o|%#o|%#.0o", {8, 8, 0, 0}, "10|010|0|0"},
        {"%04hd:%02hd:%02hd", {2024, 1, 9}, "2024:01:09"},
    };
    for (const Case& c : cases)
        ExpectBothWidths(c);
}

TEST(Format, RealConversions)
{
    const Case cases[] = {
        {"%f|%lf|%Lf", {1.5, 2.0, 0.25}, "1.500000|2.000000|0.250000"},
        {"%.12f", {0.1}, "0.100000000000"},
        {"%.0f|%.0f", {2.6, 0.4}, "3|0"},
        {"%5.2f|%-8.2f|%08.2f", {3.14159, 3.5, -3.5}, " 3.14|3.50    |-0003.50"},
        {"%+.02f|% .1f", {1.5, 1.5}, "+1.50| 1.5"},
        {"%#.0f", {3.0}, "3."},
        {"%20.20f", {0.5}, "0.50000000000000000000"},
        {"%f|%f|%F|%05f|%-5f|", {kInf, -kInf, kInf, kInf, kNan}, "inf|-inf|INF|  inf|nan  |"},
        {"%e|%E", {12345.678, 0.00012}, "1.234568e+04|1.200000E-04"},
        {"%.0e|%#.0e|%e", {5.0, 5.0, 1e300}, "5e+00|5.e+00|1.000000e+300"},
        {"%g|%g|%g|%g", {0.0001, 0.00001, 123456.0, 1234567.0}, "0.0001|1e-05|123456|1.23457e+06"},
        {"%G|%g|%g|%g", {1e-10, 100.0, 0.0, -0.0}, "1E-10|100|0|-0"},
        {"%#g|%#.3g|%.0g|%.3g", {100.0, 100.0, 123.0, 0.0001234}, "100.000|100.|1e+02|0.000123"},
        {"%a|%A|%.3a|%a", {1.0, 1.5, 1.0, 0.0}, "0x1p+0|0X1.8P+0|0x1.000p+0|0x0p+0"},
        {"%f", {-0.0}, "-0.000000"},
    };
    for (const Case& c : cases)
        ExpectBothWidths(c);
}

TEST(Format, TextPointerAndLiteralConversions)
{
    const Case cases[] = {
        {"%s|%s|%hs|%ls|%ws", {"n", u"w", "h", u"l", u"w"}, "n|w|h|l|w"},
        {"%S|%S", {u"w", "n"}, "w|n"}, // text prints by its own encoding whichever way %s/%S points
        {"%.2s|%5s|%-5s|", {"abc", "ab", "ab"}, "ab|   ab|ab   |"},
        {"%-*s|%*s|%.*s|%.*s", {4, "ab", -4, "ab", 1, "ab", -1, "ab"}, "ab  |ab  |a|ab"},
        {"%-*s   ", {3, "x"}, "x     "},
        {"%s|%s|%s", {nullptr, static_cast<const char*>(nullptr), static_cast<const WCHAR*>(nullptr)},
         "(null)|(null)|(null)"},
        {"%c%c|%3c|%-3c|", {'o', u'k', 'A', 'B'}, "ok|  A|B  |"},
        {"%p|%p", {reinterpret_cast<const void*>(std::uintptr_t{0x1234abcd}), nullptr},
         "000000001234ABCD|0000000000000000"},
        {"%%|%d%%|_p%%0%dd", {50, 3}, "%|50%|_p%03d"},
        {"100%", {}, "100%"},
        {"%y%d", {5}, "%y5"}, // not a directive: prints as it stands and takes no argument
        {"%s-%08x", {"key", 0xABCDEF}, "key-00abcdef"},
        {"<%I64d>\\%s", {std::int64_t{17}, "a.zip"}, "<17>\\a.zip"},
    };
    for (const Case& c : cases)
        ExpectBothWidths(c);
}

TEST(Format, MismatchedAndMissingArgumentsNeverReadBadMemory)
{
    const Case cases[] = {
        {"[%d|%s]", {}, "[|]"},                  // missing
        {"[%5d]", {}, "[     ]"},
        {"[%d]", {"text"}, "[]"},                 // text to a number
        {"[%f]", {u"text"}, "[]"},
        {"[%s|%c]", {42, "x"}, "[|]"},            // number to text, text to a character
        {"%d|%d|%d", {2.7, -2.7, 1e300}, "2|-2|2147483647"},
        {"%u|%hu|%I64d", {-3.0, 1e9, kNan}, "0|65535|0"},
        {"%f|%.1f", {3, std::uint64_t{5}}, "3.000000|5.0"},
        {"%*d", {2.0, 7}, " 7"},
        {"%d", {1, 2, 3}, "1"},                  // extra arguments are ignored
    };
    for (const Case& c : cases)
        ExpectBothWidths(c);
}

// Where the wide and narrow formatters differ: which text a bare %c/%C is, and
// width and precision counted in each side's own code units.
TEST(Format, CharacterWidthFollowsTheFormat)
{
    struct WidthCase {
        const char* fmt;
        std::vector<FormatArg> args;
        std::string narrow;
        std::u16string wide;
    };
    const WidthCase cases[] = {
        {"%c", {0xE9}, "\xE9", u"\u00E9"},
        {"%C", {0xE9}, "\xC3\xA9", u"\uFFFD"}, // the opposite width; a lone byte >= 0x80 is not UTF-8
        {"%hc", {0xE9}, "\xE9", u"\uFFFD"},
        {"%lc|%wc", {0xE9, 0x20AC}, "\xC3\xA9|\xE2\x82\xAC", u"\u00E9|\u20AC"},
        {"%C:", {'D'}, "D:", u"D:"},
        {"%.1s|", {"\xC3\xA9x"}, "|", u"\u00E9|"},      // precision never splits a character
        {"%.1s|%.2s|", {u"\U0001F600", u"\U0001F600"}, "||", u"|\U0001F600|"},
        {"%4s|", {"\xC3\xA9"}, "  \xC3\xA9|", u"   \u00E9|"},
    };
    for (const WidthCase& c : cases) {
        EXPECT_EQ(text::FormatArgs(c.fmt, c.args.data(), c.args.size()), c.narrow) << c.fmt;
        const std::u16string wideFmt = text::ToUtf16(c.fmt);
        EXPECT_EQ(text::FormatArgs(wideFmt.c_str(), c.args.data(), c.args.size()), c.wide) << c.fmt;
    }
}

TEST(Format, ArgumentsKeepTheirCxxTypes)
{
    enum Plain { kSeven = 7 };
    enum class Small : std::uint8_t { Big = 200 };
    const CString wide(u"w\u00E9");
    const CStringA narrow("n\xC3\xA9");
    EXPECT_EQ(text::Format(u"%s|%s|%S|%s|%s|%s", wide, narrow, std::string("s"), std::u16string(u"u"),
                           std::string_view("v"), std::u16string_view(u"x")),
              u"w\u00E9|n\u00E9|s|u|v|x");
    EXPECT_EQ(text::Format("%s|%S", wide, narrow), "w\xC3\xA9|n\xC3\xA9");
    EXPECT_EQ(text::Format(u"%d %d %d %d %c %c", kSeven, Small::Big, true, static_cast<short>(-3), 'x', u'\u00E9'),
              u"7 200 1 -3 x \u00E9");
    EXPECT_EQ(text::Format("%I64u %hu %zu %.1f", std::numeric_limits<std::uint64_t>::max(),
                           static_cast<unsigned short>(65535), std::size_t{9}, 0.5f),
              "18446744073709551615 65535 9 0.5");
    int local = 0;
    EXPECT_EQ(text::Format("%p", &local), text::Format("%016llX", reinterpret_cast<std::uintptr_t>(&local)));
    WCHAR buffer[8] = u"arr";
    EXPECT_EQ(text::Format(u"%s!", buffer), u"arr!");
}

// Fills a guarded buffer; the units past cap must keep the guard.
template <class Char>
void ExpectBounded(const Char* fmt, const std::vector<FormatArg>& args, std::size_t cap,
                   std::basic_string<Char> expected, int result)
{
    constexpr Char kGuard = 'Z';
    std::vector<Char> buffer(cap + 8, kGuard);
    EXPECT_EQ(text::FormatToArgs(cap > 0 ? buffer.data() : nullptr, cap, fmt, args.data(), args.size()), result)
        << "cap " << cap;
    if (cap > 0) {
        EXPECT_EQ(std::basic_string<Char>(buffer.data()), expected) << "cap " << cap;
    }
    for (std::size_t i = cap; i < buffer.size(); ++i)
        ASSERT_EQ(buffer[i], kGuard) << "overrun at " << i << " with cap " << cap;
}

TEST(Format, BoundedOutputNeverOverrunsAndReportsTruncation)
{
    struct BoundCase {
        const char* fmt;
        std::vector<FormatArg> args;
        std::size_t cap;
        const char* expected;
        int result;
    };
    const BoundCase cases[] = {
        {"%s", {"abcdef"}, 7, "abcdef", 6},
        {"%s", {"abcdef"}, 6, "abcde", -1},
        {"%s", {"abcdef"}, 2, "a", -1},
        {"%s", {"abcdef"}, 1, "", -1},
        {"", {}, 1, "", 0},
        {"%s", {"abcdef"}, 0, "", -1},
        {"%08.3f", {3.14159}, 5, "0003", -1},
        {"%-6d|", {42}, 5, "42  ", -1},
        {"%.500f", {1.0}, 12, "1.000000000", -1},
    };
    for (const BoundCase& c : cases) {
        ExpectBounded<char>(c.fmt, c.args, c.cap, c.expected, c.result);
        ExpectBounded<WCHAR>(text::ToUtf16(c.fmt).c_str(), c.args, c.cap, text::ToUtf16(c.expected), c.result);
    }
}

TEST(Format, TruncationDropsAHalfWrittenCharacter)
{
    ExpectBounded<char>("%s", {"a\xC3\xA9"}, 3, "a", -1);
    ExpectBounded<char>("%s", {"a\xE2\x82\xAC"}, 4, "a", -1);
    ExpectBounded<char>("%s", {"a\xE2\x82\xAC"}, 5, "a\xE2\x82\xAC", 4);
    ExpectBounded<WCHAR>(u"%s", {u"a\U0001F600"}, 3, u"a", -1);
    ExpectBounded<WCHAR>(u"%s", {u"a\U0001F600"}, 4, u"a\U0001F600", 3);
}

TEST(Format, TypedFrontsAgreeWithTheCore)
{
    WCHAR wide[6];
    EXPECT_EQ(text::FormatTo(wide, 6, u"%d-%s", 12, "ab"), 5);
    EXPECT_EQ(std::u16string(wide), u"12-ab");
    EXPECT_EQ(text::FormatTo(wide, 6, u"%d-%s", 123, "ab"), -1);
    EXPECT_EQ(std::u16string(wide), u"123-a");
    char narrow[4];
    EXPECT_EQ(text::FormatTo(narrow, 4, "%x", 0xABCD), -1);
    EXPECT_EQ(std::string(narrow), "abc");
    WCHAR path[12];
    EXPECT_EQ(text::wsprintfW(path, u"%s.wav", u"take1"), 9);
    EXPECT_EQ(std::u16string(path), u"take1.wav");
    EXPECT_EQ(text::wsprintfW(path, u"%s.wav", u"recording"), -1);
    EXPECT_EQ(std::u16string(path), u"recording.w");
}

TEST(Format, LongOutputIsComplete)
{
    const std::string big(5000, 'q');
    EXPECT_EQ(text::Format("[%s]", big), "[" + big + "]");
    EXPECT_EQ(text::Format(u"%*d", 3000, 1).size(), 3000u);
    EXPECT_EQ(text::Format("%.1200f", 1.0), "1." + std::string(1200, '0'));
    EXPECT_EQ(text::Format("%.900e", 2.0), "2." + std::string(900, '0') + "e+00");
    EXPECT_EQ(text::Format("%#.1000g", 0.5), "0.5" + std::string(999, '0'));
    EXPECT_EQ(text::Format("%.20a", 1.5), "0x1.8" + std::string(19, '0') + "p+0");
    EXPECT_EQ(text::Format(static_cast<const char*>(nullptr), 1), "");
}

// The C library in the "C" locale is a faithful reference for the conversions
// whose meaning is the same on both sides (64-bit integers, every real form).
TEST(Format, AgreesWithTheCLibraryOnStandardConversions)
{
    const double reals[] = {0.0, -0.0, 1.0, 0.1, 2.5, -1234.5678, 1e-300, 5e-324, 1.7976931348623157e308,
                            123456789.125, 1e21, 9.9999996, 0.00001, 0.5, 1e15 + 0.3};
    const char* realFormats[] = {"%f", "%.0f", "%.3f", "%#.0f", "%e", "%.0e", "%#.0e", "%.10e", "%g", "%#g",
                                 "%.0g", "%.15g", "%.17g", "%G", "%a", "%.2a", "%A", "%+08.3f", "% e",
                                 "%-12g|", "%012.4e", "%.800f", "%.780e", "%#.40g", "%#.0a", "%.0a"};
    for (const double v : reals) {
        for (const char* fmt : realFormats) {
            char expected[2048];
            std::snprintf(expected, sizeof expected, fmt, v);
            ASSERT_EQ(text::Format(fmt, v), expected) << fmt << " of " << v;
        }
    }
    const long long integers[] = {0, 1, -1, 255, -255, 1LL << 31, std::numeric_limits<long long>::min(),
                                  std::numeric_limits<long long>::max()};
    const char* integerFormats[] = {"%lld", "%+lld", "% lld", "%08lld", "%-8lld|", "%.5lld", "%.0lld", "%llx",
                                    "%#llx", "%#llo", "%#.0llo", "%llX", "%#012llX", "%llu", "%+.3lld"};
    for (const long long v : integers) {
        for (const char* fmt : integerFormats) {
            char expected[64];
            std::snprintf(expected, sizeof expected, fmt, v);
            ASSERT_EQ(text::Format(fmt, v), expected) << fmt << " of " << v;
        }
    }
}

} // namespace
