#include "core/xml/XMLEscape.h"
#include "core/xml/XMLParser.h"

#include <gtest/gtest.h>

#include "platform/text/Utf.h"

#include <ostream>
#include <string>

namespace {

using qel::CXMLNode;
using qel::CXMLParser;

std::string U8(std::u16string_view s)
{
    return text::ToUtf8(s);
}

TEST(XmlParse, SingleElementAndDeclarationShapes)
{
    CXMLParser parser;
    ASSERT_TRUE(parser.Parse(u"<a>1</a>"));
    EXPECT_EQ(U8(parser.GetRoot()->GetName()), "a");
    EXPECT_EQ(U8(parser.GetRoot()->GetText()), "1");
    EXPECT_FALSE(parser.GetRoot()->IsDeclaration());

    ASSERT_TRUE(parser.Parse(u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<a/>"));
    const CXMLNode* root = parser.GetRoot();
    EXPECT_EQ(U8(root->GetName()), "xml");
    EXPECT_TRUE(root->IsDeclaration());
    EXPECT_EQ(U8(root->GetVersion()), "1.0");
    ASSERT_EQ(root->GetChildren().size(), 1u);
    EXPECT_EQ(U8(root->GetChildren()[0]->GetName()), "a");
}

struct TextCase {
    const char16_t* document;
    const char* text; // of the root
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << testing::PrintToString(U8(c.document)); }
};

class XmlText : public testing::TestWithParam<TextCase> {};

TEST_P(XmlText, RootTextIsTrimmedAndDecoded)
{
    CXMLParser parser;
    ASSERT_TRUE(parser.Parse(GetParam().document));
    EXPECT_EQ(U8(parser.GetRoot()->GetText()), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlText,
    testing::Values(TextCase{u"<a> \r\n1 \n</a>", "1"}, TextCase{u"<a>\t1</a>", "\t1"},
                    TextCase{u"<a>1<b/>2</a>", "2"}, TextCase{u"<a>x</b>", "x"},
                    TextCase{u"<a>x &lt; y &amp;&amp; z</a>", "x < y && z"},
                    TextCase{u"<a>&amp;lt;</a>", "&lt;"}, TextCase{u"<a>&copy; &#65;</a>", "&copy; &#65;"},
                    TextCase{u"<a>1</a>trailing", "1"}, TextCase{u"<a>open", ""}));

struct MalformedCase {
    const char16_t* document;
    friend void PrintTo(const MalformedCase& c, std::ostream* os) { *os << testing::PrintToString(U8(c.document)); }
};

class XmlMalformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(XmlMalformed, FailsAndKeepsThePreviousTree)
{
    CXMLParser parser;
    ASSERT_TRUE(parser.Parse(u"<kept>yes</kept>"));
    EXPECT_FALSE(parser.Parse(GetParam().document));
    ASSERT_NE(parser.GetRoot(), nullptr);
    EXPECT_EQ(U8(parser.GetRoot()->GetName()), "kept");
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlMalformed,
                         testing::Values(MalformedCase{u"text<a/>"}, MalformedCase{u"<a"},
                                         MalformedCase{u"</a>"}, MalformedCase{u"<a/></a>"},
                                         MalformedCase{u"<a b=c/>"}, MalformedCase{u"<a b=\"c/>"},
                                         MalformedCase{u"<>"}, MalformedCase{u"< />"}, MalformedCase{u"<a><?></a>"}));

TEST(XmlParse, InputWithoutElementsClearsTheTree)
{
    CXMLParser parser;
    ASSERT_TRUE(parser.Parse(u"<a/>"));
    EXPECT_FALSE(parser.Parse(u"  no elements  "));
    EXPECT_EQ(parser.GetRoot(), nullptr);
}

TEST(XmlParse, AttributesKeepOrderSpacesAndDecodedEntities)
{
    CXMLParser parser;
    ASSERT_TRUE(parser.Parse(u"<p\tid=\"a b\"\r\n  note = \"x &amp; &quot;y&quot;\" id=\"2\"/>"));
    const CXMLNode* p = parser.GetRoot();
    ASSERT_EQ(p->GetAttributes().size(), 3u);
    EXPECT_EQ(U8(p->GetName()), "p");
    EXPECT_EQ(U8(p->ReadStringAttribute(u"id")), "a b");
    EXPECT_EQ(U8(p->ReadStringAttribute(u"note")), "x & \"y\"");
    EXPECT_EQ(p->FindAttributes(u"id").size(), 2u);
    EXPECT_EQ(p->ReadStringAttribute(u"ID"), nullptr);
}

TEST(XmlParse, LaterTopLevelElementsWithoutDeclarationAreDropped)
{
    CXMLParser parser;
    ASSERT_TRUE(parser.Parse(u"<a/><b>x<c/></b>"));
    EXPECT_EQ(U8(parser.GetRoot()->GetName()), "a");
    EXPECT_TRUE(parser.GetRoot()->GetChildren().empty());
}

TEST(XmlParse, NestingBeyondTheLimitIsRefused)
{
    auto nested = [](int depth) {
        std::u16string s;
        for (int i = 0; i < depth; ++i)
            s += u"<n>";
        return s;
    };
    CXMLParser parser;
    ASSERT_TRUE(parser.Parse(nested(500).c_str()));
    EXPECT_FALSE(parser.Parse(nested(100000).c_str()));
    EXPECT_NE(parser.GetRoot(), nullptr);
}

TEST(XmlWrite, CompactDocumentWithDeclaration)
{
    CXMLParser parser;
    CXMLNode* declaration = parser.CreateDeclaration(true);
    declaration->AddStringChild(u"a", u"x<y");
    EXPECT_EQ(U8(parser.WriteToString()), "<?xml version=\"1.0\" encoding=\"utf-8\"?><a>x&lt;y</a>");

    parser.CreateDeclaration(false);
    EXPECT_EQ(U8(parser.WriteToString()), "<?xml version=\"1.0\"? />");
}

TEST(XmlWrite, EmptyElementsCloseThemselves)
{
    CXMLParser parser;
    auto root = std::make_unique<CXMLNode>(u"r");
    root->AddChildElement(u"e")->AddIntAttribute(u"n", -4);
    root->AddStringChild(u"s", u"");
    parser.SetRoot(std::move(root));
    EXPECT_EQ(U8(parser.WriteToString()), "<r><e n=\"-4\" /><s /></r>");
    EXPECT_EQ(U8(parser.WriteToString(parser.GetRoot()->FindChild(u"e"))), "<e n=\"-4\" />");
}

TEST(XmlWrite, AttributeValuesSurviveARoundTrip)
{
    const std::u16string hostile = u"say \"hi\" & <go> x\" injected=\"1";
    CXMLParser parser;
    parser.CreateDeclaration(true)->AddChildElement(u"a")->AddStringAttribute(u"v", hostile.c_str());
    const std::u16string written = parser.WriteToString();

    CXMLParser reader;
    ASSERT_TRUE(reader.Parse(written.c_str()));
    const CXMLNode* a = reader.GetRoot()->FindChild(u"a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->GetAttributes().size(), 1u);
    EXPECT_EQ(a->ReadStringAttribute(u"v"), hostile);
}

TEST(XmlWrite, ParsedDocumentsWriteBackUnchanged)
{
    const char16_t* document =
        u"<?xml version=\"1.0\" encoding=\"utf-8\"?><command name=\"develop\"><parameters>"
        u"<int id=\"CroppedRotatedWidth\">640</int><float id=\"Exposure\">0.250000000000</float>"
        u"<text>a &amp; b &gt; c</text><empty /></parameters></command>";
    CXMLParser parser;
    ASSERT_TRUE(parser.Parse(document));
    EXPECT_EQ(parser.WriteToString(), document);
}

TEST(XmlNode, CloneIsDeepAndIndependent)
{
    CXMLNode original(u"o");
    original.AddStringAttribute(u"k", u"v");
    original.AddChildElement(u"c")->SetText(u"t");
    original.SetDeclaration(true);
    std::unique_ptr<CXMLNode> copy = original.Clone();
    original.FindChild(u"c")->SetText(u"changed");
    EXPECT_TRUE(copy->IsDeclaration());
    EXPECT_EQ(U8(copy->ReadStringAttribute(u"k")), "v");
    EXPECT_EQ(U8(copy->ReadString(u"c")), "t");
}

TEST(XmlNode, RemoveByNameTakesTheFirstMatchOnly)
{
    CXMLNode node(u"n");
    node.AddStringChild(u"x", u"1");
    node.AddStringChild(u"y", u"2");
    node.AddStringChild(u"x", u"3");
    EXPECT_TRUE(node.RemoveChildByName(u"x"));
    std::vector<CXMLNode*> xs;
    node.FindChildren(u"x", xs);
    ASSERT_EQ(xs.size(), 1u);
    EXPECT_EQ(U8(xs[0]->GetText()), "3");
    EXPECT_FALSE(node.RemoveChildByName(u"z"));
    EXPECT_FALSE(node.RemoveChild(&node));
    EXPECT_EQ(node.FindChild(u"X"), nullptr) << "names are case-sensitive";
}

TEST(XmlEscape, AttributeEscapingCoversTheQuote)
{
    EXPECT_EQ(U8(qel::EscapeXml(u"a\"<&>", qel::EscapeFor::Attribute)), "a&quot;&lt;&amp;&gt;");
    EXPECT_EQ(U8(qel::EscapeXml(u"a\"<&>", qel::EscapeFor::Text)), "a\"&lt;&amp;&gt;");
    EXPECT_EQ(U8(qel::DecodeXmlEntities(u"&apos;&amp;amp;&")), "'&amp;&");
}

} // namespace
