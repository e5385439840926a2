#include "plugins/certificate/PicDocument.h"

#include <gtest/gtest.h>

namespace {

using plugins::certificate::PicDocument;

const char* const kSample =
    "<QELPIC VERSION=\"1.0.0.0\"><GENERATION><CREATOR>Signing desk</CREATOR><PDATE><YEAR>2014</YEAR>\n"
    "<MONTH>3</MONTH>\n<DAY>17</DAY>\n</PDATE>\n</GENERATION>\n<DEVELOPER><NAME>Example Imaging</NAME>\n"
    "</DEVELOPER>\n<PLUGIN><NAME>sample.apl</NAME>\n<TYPES><CX>FALSE</CX><PX>FALSE</PX><ID>TRUE</ID><IE>FALSE</IE>"
    "<AR>FALSE</AR><DC>FALSE</DC></TYPES>\n<HASH><BYTESHASHED>123456</BYTESHASHED><VALUE TYPE=\"CRC32\">0A1B2C3D"
    "</VALUE>\n</HASH>\n</PLUGIN>\n<CERTIFICATION>Certified</CERTIFICATION>\n</QELPIC>\n";

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(PicDocument, TheSampleReadsAndIsWrittenBackByteForByte)
{
    const auto document = PicDocument::Read(kSample);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->version, "1.0.0.0");
    EXPECT_EQ(document->creator, "Signing desk");
    EXPECT_EQ(document->year * 10000 + document->month * 100 + document->day, 20140317);
    EXPECT_EQ(document->plugInName, "sample.apl");
    EXPECT_EQ(document->types, APL_KIND_DECODER);
    EXPECT_EQ(document->hash->bytesHashed, 123456);
    EXPECT_EQ(document->hash->value, "0A1B2C3D");
    EXPECT_EQ(document->certification, "Certified");
    EXPECT_EQ(document->Write(), kSample);
}

TEST(PicDocument, OptionalPartsSurviveWritingAndReading)
{
    PicDocument document;
    document.version = "1.2.3.4";
    document.creator = "Desk <A & B>";
    document.comment = "note";
    document.developerName = "Dev";
    document.support = plugins::certificate::PicSupport{"http://x", std::nullopt, "123"};
    document.types = APL_KIND_ENCODER | APL_KIND_PANE;
    document.categories = std::vector<plugins::certificate::PicCategory>{{"Main", 5}, {"Other", 32}};
    document.certification = "Uncertified";
    const auto read = PicDocument::Read(document.Write());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->creator, "Desk <A & B>");
    EXPECT_EQ(read->support->phone, "123");
    EXPECT_FALSE(read->support->email);
    EXPECT_EQ(read->categories->at(1).areas, 32u);
    EXPECT_EQ(read->Write(), document.Write());
}

TEST(PicDocument, TheGrammarIsFollowedToTheByte)
{
    struct Case { std::string text; bool reads; };
    const Case cases[] = {
        {Replace(kSample, "VERSION=\"1.0.0.0\"", "VERSION='1.0.0.0'"), true},
        {std::string("<?xml version=\"1.0\"?>\n<!-- made by hand -->") + kSample, true},
        {Replace(kSample, "<YEAR>2014", "<YEAR> 2014"), true},
        {Replace(kSample, "<BYTESHASHED>1", "<BYTESHASHED> 1"), false},
        {Replace(kSample, "<ID>TRUE", "<ID>yes"), true},
        {Replace(kSample, "<ID>TRUE", "<ID>Yes"), false},
        {Replace(kSample, "<CX>FALSE</CX><PX>FALSE</PX>", "<PX>FALSE</PX><CX>FALSE</CX>"), false},
        {Replace(kSample, "Signing desk", "Signing &apos;desk"), false},
        {Replace(kSample, "Signing desk", "Signing <![CDATA[<desk>]]>"), true},
        {Replace(kSample, "<TYPES>", "<CATEGORIES></CATEGORIES><TYPES>"), false},
        {Replace(kSample, "</TYPES>\n", "</TYPES>\n<CATEGORIES></CATEGORIES>"), false},
        {Replace(kSample, "<QELPIC VERSION=\"1.0.0.0\">", "<QELPIC>"), false},
        {Replace(kSample, "VERSION=\"1.0.0.0\"", "VERSION=\"1\" VERSION=\"2\""), false},
        {Replace(kSample, "</NAME>\n</DEVELOPER>", "</NAME>\n<SUPPORT/></DEVELOPER>"), true},
        {Replace(kSample, "</GENERATION>", "<COMMENT></COMMENT></GENERATION>"), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PicDocument::Read(c.text).has_value(), c.reads) << c.text;

    const auto spaced = PicDocument::Read(Replace(kSample, ">Certified<", "> Certified <"));
    ASSERT_TRUE(spaced);
    EXPECT_EQ(spaced->certification, "Certified ");
    const auto cdata = PicDocument::Read(Replace(kSample, "Signing desk", "Signing <![CDATA[<desk>]]>"));
    EXPECT_EQ(cdata->creator, "Signing <desk>");
    EXPECT_FALSE(PicDocument::Read(Replace(kSample, "</GENERATION>", "<COMMENT></COMMENT></GENERATION>"))->comment);
    EXPECT_TRUE(PicDocument::Read(Replace(kSample, "</NAME>\n</DEVELOPER>", "</NAME>\n<SUPPORT/></DEVELOPER>"))->support);
}

} // namespace
