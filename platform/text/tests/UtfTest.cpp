#include "platform/text/Utf.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

TEST(Utf, RoundTripsEveryPlane)
{
    const std::u16string wide = u"a\u00e9\u20ac\U0001F600z";
    const std::string utf8 = text::ToUtf8(wide);
    EXPECT_EQ(utf8, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
    EXPECT_EQ(text::ToUtf16(utf8), wide);
    EXPECT_EQ(text::FromQString(text::ToQString(wide)), wide);
}

TEST(Utf, MalformedInputBecomesReplacementCharacters)
{
    struct Case { std::string in; std::u16string out; };
    const Case cases[] = {
        {"\xC3", u"\uFFFD"},                 // cut short
        {"\xC0\xAF", u"\uFFFD"},             // overlong slash
        {"\xED\xA0\x80", u"\uFFFD"},         // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD"},     // past U+10FFFF
        {"a\xFFz", u"a\uFFFDz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::ToUtf16(c.in), c.out) << c.in;
}

TEST(Utf, LoneSurrogatesBecomeReplacementCharacters)
{
    const std::u16string lone = {u'x', char16_t(0xD800), u'y', char16_t(0xDC00)};
    EXPECT_EQ(text::ToUtf8(lone), "x\xEF\xBF\xBDy\xEF\xBF\xBD");
}

TEST(Utf, WellFormedTextHasEverySurrogateInAPair)
{
    const char16_t high = 0xD83D, low = 0xDE00;
    const struct {
        std::u16string text;
        bool wellFormed;
    } cases[] = {
        {u"", true},
        {u"caf\u00e9", true},
        {{u'a', high, low, u'b'}, true},
        {{high, low, high, low}, true},
        {{u'a', high}, false},
        {{high, u'b'}, false},
        {{low, high}, false},
        {{u'a', low, u'b'}, false},
        {{high, high, low}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::IsWellFormed(c.text), c.wellFormed) << text::ToUtf8(c.text);
}

TEST(Utf, CutLengthNeverSplitsAPair)
{
    const char16_t high = 0xD83D, low = 0xDE00;
    const std::u16string s = {u'a', high, low, u'b'};
    const std::size_t expected[] = {0, 1, 1, 3, 4, 4};
    for (std::size_t max = 0; max < std::size(expected); ++max)
        EXPECT_EQ(text::CutLength(s, max), expected[max]) << "at most " << max;
    const std::u16string endsInLead = {u'a', high};
    EXPECT_EQ(text::CutLength(endsInLead, 2), 1u) << "a lead left last by an earlier cut goes too";
}

TEST(Utf, WideLengthOfNullIsZero)
{
    EXPECT_EQ(text::WideLength(nullptr), 0u);
    EXPECT_EQ(text::WideLength(u"abc"), 3u);
}

} // namespace
