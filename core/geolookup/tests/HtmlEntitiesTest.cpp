#include "core/geolookup/HtmlEntities.h"
#include "core/geolookup/HtmlEntityTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HtmlEntityTableTest, HoldsTheEntitiesOfHtml4AndApos)
{
    const HtmlEntityTable& table = GetHtmlEntityTable();
    EXPECT_EQ(table.size(), 253u);
    const std::pair<std::u16string, std::u16string> samples[] = {
        {u"&amp;", u"&"},       {u"&apos;", u"'"},      {u"&quot;", u"\""},     {u"&nbsp;", u"\u00a0"},
        {u"&yuml;", u"\u00ff"}, {u"&Yuml;", u"\u0178"}, {u"&euro;", u"\u20ac"}, {u"&thetasym;", u"\u03d1"},
        {u"&lArr;", u"\u21d0"}, {u"&larr;", u"\u2190"}, {u"&diams;", u"\u2666"}, {u"&zwnj;", u"\u200c"},
    };
    for (const auto& [entity, character] : samples) {
        const auto found = table.find(entity);
        ASSERT_NE(found, table.end()) << std::string(entity.begin(), entity.end());
        EXPECT_EQ(found->second, character) << std::string(entity.begin(), entity.end());
    }
    for (const auto& [entity, character] : table) {
        ASSERT_GE(entity.size(), 4u);
        EXPECT_EQ(entity.front(), u'&');
        EXPECT_EQ(entity.back(), u';');
        EXPECT_EQ(character.size(), 1u);
    }
}

struct DecodeCase {
    const char* name;
    std::u16string text;
    std::u16string decoded;
};

class DecodeHtmlEntitiesTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeHtmlEntitiesTest, Decodes)
{
    CString text(GetParam().text);
    DecodeHtmlEntities(text);
    EXPECT_EQ(std::u16string(text.GetString(), text.GetLength()), GetParam().decoded);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DecodeHtmlEntitiesTest,
    ::testing::Values(
        DecodeCase{"Named", u"Bogot&aacute;", u"Bogot\u00e1"},
        DecodeCase{"DecodedTextIsNotDecodedAgain", u"&amp;lt;", u"&lt;"},
        DecodeCase{"EscapedEntityInAName", u"Caf&amp;eacute; &amp;amp; &amp;Alpha;", u"Caf&eacute; &amp; &Alpha;"},
        DecodeCase{"AmpersandBeforeEntity", u"&&lt;", u"&<"},
        DecodeCase{"Several", u"S&atilde;o Paulo &amp; Rio, &quot;Br&quot;", u"S\u00e3o Paulo & Rio, \"Br\""},
        DecodeCase{"CaseMatters", u"&Aacute;&aacute;&AACUTE;", u"\u00c1\u00e1&AACUTE;"},
        DecodeCase{"UnknownKept", u"&bogus; &#233; &", u"&bogus; &#233; &"},
        DecodeCase{"Unterminated", u"AT&T &lt", u"AT&T &lt"},
        DecodeCase{"SemicolonFarAway", u"&amp a very long text;", u"&amp a very long text;"},
        DecodeCase{"Longest", u"&thetasym;&thetasym", u"\u03d1&thetasym"},
        DecodeCase{"Empty", u"", u""},
        DecodeCase{"Plain", u"Z\u00fcrich", u"Z\u00fcrich"}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

} // namespace
