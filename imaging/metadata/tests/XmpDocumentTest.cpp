// The XMP layer as the mappings rely on it, over the real toolkit.
#include "imaging/metadata/xmp/XmpDocument.h"
#include "imaging/metadata/xmp/XmpNamespaces.h"

#include <gtest/gtest.h>

namespace metadata {
namespace {

using namespace xmp;

std::string RoundTrip(const XmpDocument& doc)
{
    XmpDocument again;
    again.Parse(doc.Serialize());
    return again.Serialize();
}

TEST(XmpDocument, ReadsEachKindAsTheMappingsExpect)
{
    XmpDocument doc;
    doc.SetSimple(kNsPhotoshop, "photoshop:City", "Bergen");
    doc.SetAltDefault(kNsDc, "dc:title", "Harbour");
    doc.SetArray(kNsDc, "dc:subject", {"b", "a", "c"}, true);
    doc.SetStructField(kNsExif, "exif:Flash", "exif:Fired", "True");

    XmpDocument read;
    read.Parse(doc.Serialize());
    EXPECT_EQ(read.GetSimple(kNsPhotoshop, "photoshop:City"), "Bergen");
    EXPECT_EQ(read.GetAltDefault(kNsDc, "dc:title"), "Harbour");
    EXPECT_EQ(read.GetArray(kNsDc, "dc:subject"), (std::vector<std::string>{"b", "a", "c"})) << "order kept";
    EXPECT_EQ(read.GetStructField(kNsExif, "exif:Flash", "exif:Fired"), "True");
    EXPECT_EQ(read.GetSimple(kNsDc, "dc:subject"), "") << "an array read as simple is found and empty";
    EXPECT_EQ(read.GetSimple(kNsExif, "exif:Flash"), "") << "so is a structure";
    EXPECT_FALSE(read.GetSimple(kNsDc, "dc:rights"));
    EXPECT_FALSE(read.GetArray(kNsDc, "dc:rights"));
    EXPECT_FALSE(read.GetAltDefault(kNsPhotoshop, "photoshop:Headline"));
    EXPECT_TRUE(read.HasData());
    EXPECT_FALSE(XmpDocument().HasData());
}

TEST(XmpDocument, SettersReplaceWhateverStoodThere)
{
    XmpDocument doc;
    doc.SetArray(kNsDc, "dc:subject", {"a"}, true);
    doc.SetSimple(kNsDc, "dc:subject", "plain") ;
    EXPECT_EQ(doc.GetSimple(kNsDc, "dc:subject"), "plain") << "an array in the way is deleted and the set retried";
    doc.SetArray(kNsDc, "dc:creator", {"Ann", "Bob"}, false);
    doc.SetArray(kNsDc, "dc:creator", {}, false);
    EXPECT_FALSE(doc.Exists(kNsDc, "dc:creator")) << "an empty list leaves the property deleted";
    doc.SetAltDefault(kNsDc, "dc:title", "one");
    doc.SetAltDefault(kNsDc, "dc:title", "two");
    EXPECT_EQ(doc.GetAltDefault(kNsDc, "dc:title"), "two");
    doc.SetStructField(kNsExif, "exif:Flash", "exif:Mode", "3");
    doc.DeleteStructField(kNsExif, "exif:Flash", "exif:Mode");
    EXPECT_FALSE(doc.GetStructField(kNsExif, "exif:Flash", "exif:Mode"));
    doc.Delete(kNsDc, "dc:nothing"); // deleting what is absent is no error
}

TEST(XmpDocument, TextSettersNormaliseLineBreaksAndControls)
{
    struct Case {
        const char* in;
        const char* stored;
    } cases[] = {
        {"a\r\nb", "a\nb"}, {"a\n\rb", "a\nb"}, {"a\rb", "a\nb"}, {"a\nb", "a\nb"},
        {"a\tb\x01" "c", "abc"}, {"a\r\n\r\nb", "a\n\nb"},
    };
    for (const Case& c : cases) {
        XmpDocument doc;
        doc.SetSimple(kNsPhotoshop, "photoshop:Headline", c.in);
        doc.SetAltDefault(kNsDc, "dc:description", c.in);
        doc.SetArray(kNsDc, "dc:subject", {c.in}, true);
        XmpDocument read;
        read.Parse(doc.Serialize());
        EXPECT_EQ(read.GetSimple(kNsPhotoshop, "photoshop:Headline"), c.stored) << c.in;
        EXPECT_EQ(read.GetAltDefault(kNsDc, "dc:description"), c.stored) << c.in;
        EXPECT_EQ(read.GetArray(kNsDc, "dc:subject")->at(0), c.stored) << c.in;
    }
}

TEST(XmpDocument, MalformedTextThrowsAndLeavesTheDocumentEmpty)
{
    XmpDocument doc;
    doc.SetSimple(kNsVantix, "vantix:caption", "kept?");
    for (const char* bad : {"<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF", "<<<", "<a><b></a>"}) {
        EXPECT_THROW(doc.Parse(bad), XmpError) << bad;
        EXPECT_FALSE(doc.HasData());
    }
}

TEST(XmpDocument, SerialisesWithoutPacketWrapperAndWithOurPrefixes)
{
    XmpDocument doc;
    doc.SetSimple(kNsVantix, "vantix:caption", "x");
    doc.SetSimple(kNsVantixMp, "vantixmp:Name", "preset");
    const std::string text = doc.Serialize();
    EXPECT_EQ(text.find("<?xpacket"), std::string::npos);
    EXPECT_NE(text.find("xmlns:vantix=\"http://ns.qelsystems.com/iptc/1.0/\""), std::string::npos);
    EXPECT_NE(text.find("xmlns:vantixmp=\"http://ns.qelsystems.com/MetadataPreset/1.0/\""), std::string::npos);
    EXPECT_EQ(RoundTrip(doc), text);
}

TEST(XmpNamespaces, RegistrationIsIdempotent)
{
    RegisterQelXmpNamespaces();
    RegisterQelXmpNamespaces();
    XmpDocument doc;
    doc.SetSimple(kNsVantix, "vantix:rating", "3");
    EXPECT_EQ(doc.GetSimple(kNsVantix, "vantix:rating"), "3");
}

} // namespace
} // namespace metadata
