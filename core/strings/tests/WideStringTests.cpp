#include "core/strings/WideString.h"

#include "core/buffers/ByteBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FindCase {
    const char16_t* haystack;
    int expected;
};

class WideStringFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(WideStringFind, ReportsPositionWithZeroMeaningAbsent)
{
    EXPECT_EQ(WideString(GetParam().haystack).Find(u"ab"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WideStringFind,
                         ::testing::Values(FindCase{u"abc", -1}, FindCase{u"xab", 1}, FindCase{u"xyz", 0},
                                           FindCase{u"", 0}));

TEST(WideString, ReplaceDoesNotRescanInsertedText)
{
    WideString s(u"aba");
    EXPECT_EQ(s.Replace(u"a", u"aa"), 2);
    EXPECT_EQ(s, u"aabaa");

    WideString unchanged(u"aba");
    EXPECT_EQ(unchanged.Replace(u"", u"x"), 0);
    EXPECT_EQ(unchanged.Replace(u"q", u"x"), 0);
    EXPECT_EQ(unchanged, u"aba");

    WideString removed(u"a-b--c");
    EXPECT_EQ(removed.Replace(u"-", u""), 3);
    EXPECT_EQ(removed, u"abc");
}

struct TrimCase {
    const char16_t* input;
    const char16_t* expected;
};

class WideStringCollapse : public ::testing::TestWithParam<TrimCase> {};

TEST_P(WideStringCollapse, KeepsOnlyNonEmptyPieces)
{
    EXPECT_EQ(WideString(GetParam().input).CollapseSeparators(u','), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WideStringCollapse,
                         ::testing::Values(TrimCase{u",a,,b,", u"a,b"}, TrimCase{u"", u""}, TrimCase{u",,,", u""},
                                           TrimCase{u"abc", u"abc"}));

class WideStringTrimAny : public ::testing::TestWithParam<TrimCase> {};

TEST_P(WideStringTrimAny, RemovesSetAtBothEndsOnly)
{
    EXPECT_EQ(WideString(GetParam().input).TrimAny(u" \t"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WideStringTrimAny,
                         ::testing::Values(TrimCase{u"\t x \t", u"x"}, TrimCase{u" a b ", u"a b"},
                                           TrimCase{u" \t ", u""}, TrimCase{u"", u""}));

TEST(WideString, TrimOfOneCharacter)
{
    EXPECT_EQ(WideString(u"//a/b//").Trim(u'/'), u"a/b");
}

TEST(WideString, CaseRules)
{
    // ToLower folds only A to Z, so ContainsNoCase does too, while EqualsNoCase
    // folds every letter.
    EXPECT_EQ(WideString(u"ÄBc").ToLower(), u"Äbc");
    EXPECT_TRUE(WideString(u"Big PHOTO.jpg").ContainsNoCase(WideString(u"photo")));
    EXPECT_FALSE(WideString(u"ÄRGER").ContainsNoCase(WideString(u"ärger")));
    EXPECT_TRUE(WideString(u"ÄRGER").EqualsNoCase(WideString(u"ärger")));
    EXPECT_FALSE(WideString(u"abc").EqualsNoCase(WideString(u"abd")));
}

TEST(WideString, ComparesCodeUnitsUnsigned)
{
    // U+E000 sorts above a surrogate pair's lead unit in code-unit order.
    EXPECT_GT(WideString(u"\uE000"), WideString(u"\U0001F600"));
    EXPECT_LT(WideString(u"ab"), WideString(u"abc"));
    EXPECT_NE(WideString(u"a"), WideString(u"b"));
    EXPECT_TRUE(WideString(u"x") == u"x");
}

TEST(WideString, ConstructionAndConcatenation)
{
    EXPECT_EQ(WideString(static_cast<const WCHAR*>(nullptr)), u"");
    EXPECT_EQ(WideString(u"abcdef", 3), u"abc");
    EXPECT_EQ(u'<' + WideString(u"a") + u"b" + WideString(u"c") + u'>', u"<abc>");
    EXPECT_EQ(WideString(u"héllo").GetByteLength(), 10u);

    const ByteBuffer bytes(std::u16string_view(u"raw"));
    EXPECT_EQ(WideString(bytes), u"raw");

    WideString self(u"same");
    const WideString& alias = self;
    self = alias;
    EXPECT_EQ(self, u"same");
    self = self.GetText();
    EXPECT_EQ(self, u"same");
}

TEST(WideString, MultiByteRoundTripAndLimits)
{
    WideString s;
    s.AssignMultiByte("Grüße");
    EXPECT_EQ(s, u"Grüße");

    char exact[8];
    EXPECT_TRUE(s.ToMultiByte(exact, sizeof exact)); // 7 UTF-8 bytes and the terminator
    EXPECT_STREQ(exact, "Grüße");

    char tooSmall[7];
    EXPECT_FALSE(s.ToMultiByte(tooSmall, sizeof tooSmall));
    EXPECT_FALSE(s.ToMultiByte(nullptr, 10));

    char buffer[8];
    EXPECT_FALSE(WideString(u"a\xD800").ToMultiByte(buffer, sizeof buffer));
}

} // namespace
