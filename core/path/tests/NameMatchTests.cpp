#include "core/path/NameMatch.h"

#include <gtest/gtest.h>

#include "platform/text/Utf.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct MatchCase {
    const char* name;
    const char* pattern;
    bool matches;
    friend void PrintTo(const MatchCase& c, std::ostream* os)
    {
        *os << testing::PrintToString(std::string(c.name)) << " ~ " << testing::PrintToString(std::string(c.pattern));
    }
};

class WildcardTable : public testing::TestWithParam<MatchCase> {};

TEST_P(WildcardTable, MatchesTheWholeName)
{
    const MatchCase& c = GetParam();
    EXPECT_EQ(WildcardMatch(text::ToUtf16(c.name).c_str(), text::ToUtf16(c.pattern).c_str()), c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WildcardTable,
    testing::Values(MatchCase{"abc", "a*", true}, MatchCase{"abc", "*c", true}, MatchCase{"", "*a", true},
                    MatchCase{"b", "[a-c]", true}, MatchCase{"b", "[!a-c]", false}, MatchCase{"a*", "a\\*", true},
                    MatchCase{"ab", "a\\*", false}, MatchCase{"ab", "a", false}, MatchCase{"a", "a*", true},
                    MatchCase{"", "", true}, MatchCase{"a", "", false}, MatchCase{"", "?", false},
                    MatchCase{"abc", "a?c", true}, MatchCase{"ABC", "abc", false}, MatchCase{"a", "a**", true},
                    MatchCase{"-", "[-a]", true}, MatchCase{"b", "[-a]", false}, MatchCase{"x", "[abc", false},
                    MatchCase{"a", "a\\", false}, MatchCase{"abcbd", "*b?", true},
                    MatchCase{"mississippi", "*sip*", true}, MatchCase{"mississippi", "m*iss*ppi", true},
                    MatchCase{"mississippi", "m*iss*ppx", false}, MatchCase{"aXb", "a[!x]b", true},
                    MatchCase{"IMG_0042.JPG", "IMG_[0-9][0-9]*.JPG", true},
                    MatchCase{"IMG_A042.JPG", "IMG_[0-9][0-9]*.JPG", false}, MatchCase{"\u00e9t\u00e9", "?t?", true}));

TEST(WildcardMatch, ManyStarsDoNotExplode)
{
    const std::u16string name(4000, u'a');
    std::u16string pattern;
    for (int i = 0; i < 200; ++i)
        pattern += u"a*";
    EXPECT_FALSE(WildcardMatch(name.c_str(), (pattern + u"b").c_str()));
    EXPECT_TRUE(WildcardMatch(name.c_str(), (pattern + u"a").c_str()));
}

struct OrderCase {
    const char* a;
    const char* b;
    int sign;
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.a << " vs " << c.b; }
};

class LogicalOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(LogicalOrder, NumbersByValueLettersWithoutCase)
{
    const OrderCase& c = GetParam();
    const std::u16string a = text::ToUtf16(c.a), b = text::ToUtf16(c.b);
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    EXPECT_EQ(sign(CompareNamesLogical(a.c_str(), b.c_str())), c.sign);
    EXPECT_EQ(sign(CompareNamesLogical(b.c_str(), a.c_str())), -c.sign);
}

INSTANTIATE_TEST_SUITE_P(Cases, LogicalOrder,
                         testing::Values(OrderCase{"a2", "a10", -1}, OrderCase{"A2", "a2", 0},
                                         OrderCase{"file9.jpg", "file10.jpg", -1}, OrderCase{"x", "x1", -1},
                                         OrderCase{"99999999999999999999999", "100000000000000000000000", -1},
                                         OrderCase{"a01", "a1", 0}, OrderCase{"\u00e9", "\u00c9", 0},
                                         OrderCase{"b", "a10", 1}, OrderCase{"10", "9a", 1},
                                         OrderCase{"", "a", -1}));

TEST(CompareNamesLogical, SortsALikeAPerson)
{
    std::vector<std::u16string> names{u"img10.jpg", u"IMG2.jpg", u"img1.jpg", u"b.jpg", u"img2b.jpg"};
    std::sort(names.begin(), names.end(),
              [](const auto& x, const auto& y) { return CompareNamesLogical(x.c_str(), y.c_str()) < 0; });
    EXPECT_EQ(names, (std::vector<std::u16string>{u"b.jpg", u"img1.jpg", u"IMG2.jpg", u"img2b.jpg", u"img10.jpg"}));
}

} // namespace
