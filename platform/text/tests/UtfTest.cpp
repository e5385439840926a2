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

TEST(Utf, WideLengthOfNullIsZero)
{
    EXPECT_EQ(text::WideLength(nullptr), 0u);
    EXPECT_EQ(text::WideLength(u"abc"), 3u);
}

} // namespace
