#include "core/xml/Base64.h"
#include "core/xml/XMLParser.h"

#include <gtest/gtest.h>

#include "platform/text/Utf.h"
#include "platform/text/testsupport/CommaLocale.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using qel::CXMLNode;

std::string U8(std::u16string_view s)
{
    return text::ToUtf8(s);
}

std::string Written(const CXMLNode& node)
{
    return U8(qel::CXMLParser().WriteToString(&node));
}

// Parses a fragment and hands back its root for the readers.
std::unique_ptr<CXMLNode> Read(const char16_t* document)
{
    qel::CXMLParser parser;
    EXPECT_TRUE(parser.Parse(document));
    return parser.GetRoot()->Clone();
}

TEST(XmlValues, ScalarsWriteWithAPointAndReadBack)
{
    CXMLNode n(u"n");
    n.AddDoubleChild(u"d", -0.5);
    n.AddIntChild(u"i", -7);
    n.AddUIntChild(u"u", 4294967295u);
    n.AddDoubleChild(u"huge", 1e300);
    EXPECT_EQ(U8(n.ReadString(u"d")), "-0.500000000000");
    EXPECT_EQ(U8(n.ReadString(u"u")), "4294967295");
    EXPECT_EQ(U8(n.ReadString(u"huge")).size(), 301u + 13u);

    double d = 0, huge = 0;
    int i = 0;
    UINT u = 0;
    float f = 0;
    EXPECT_TRUE(n.ReadDouble(u"d", d));
    EXPECT_TRUE(n.ReadInt(u"i", i));
    EXPECT_TRUE(n.ReadUInt(u"u", u));
    EXPECT_TRUE(n.ReadFloat(u"d", f));
    EXPECT_TRUE(n.ReadDouble(u"huge", huge));
    EXPECT_EQ(d, -0.5);
    EXPECT_EQ(i, -7);
    EXPECT_EQ(u, 4294967295u);
    EXPECT_EQ(f, -0.5f);
    EXPECT_DOUBLE_EQ(huge, 1e300);
}

TEST(XmlValues, NumbersIgnoreACommaDecimalLocale)
{
    if (!text::testsupport::PrepareCommaLocale())
        GTEST_SKIP() << "no comma-decimal locale on this machine";
    const text::testsupport::CommaLocale comma;
    ASSERT_TRUE(text::testsupport::CommaLocale::Active());
    CXMLNode n(u"n");
    n.AddDoubleChild(u"d", 1.5);
    n.WriteArray(u"a", std::vector<float>{0.25f});
    EXPECT_EQ(U8(n.ReadString(u"d")), "1.500000000000");
    double d = 0;
    std::vector<float> a;
    ASSERT_TRUE(n.ReadDouble(u"d", d));
    ASSERT_TRUE(n.ReadArray(u"a", a));
    EXPECT_EQ(d, 1.5);
    EXPECT_EQ(a, std::vector<float>{0.25f});
}

struct DwordCase {
    const char16_t* text;
    DWORD dword;
    BYTE byte;
    friend void PrintTo(const DwordCase& c, std::ostream* os) { *os << U8(c.text); }
};

class XmlDword : public testing::TestWithParam<DwordCase> {};

TEST_P(XmlDword, DetectsTheBaseAndKeepsTheLowByte)
{
    CXMLNode n(u"n");
    n.AddStringChild(u"v", GetParam().text);
    DWORD dword = 0;
    BYTE byte = 0;
    ASSERT_TRUE(n.ReadDword(u"v", dword));
    ASSERT_TRUE(n.ReadByte(u"v", byte));
    EXPECT_EQ(dword, GetParam().dword);
    EXPECT_EQ(byte, GetParam().byte);
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlDword,
                         testing::Values(DwordCase{u"0x1F", 31, 0}, DwordCase{u"017", 15, 17},
                                         DwordCase{u"300", 300, 44}, DwordCase{u"99999999999", 0xFFFFFFFFu, 0xFF}));

TEST(XmlValues, MissingValuesLeaveOutputsAlone)
{
    const auto n = Read(u"<n><empty></empty><pt><X>1</X></pt></n>");
    int i = 5;
    double d = 5;
    EXPECT_FALSE(n->ReadInt(u"none", i));
    EXPECT_FALSE(n->ReadDouble(u"empty", d));
    EXPECT_EQ(i, 5);
    EXPECT_EQ(d, 5);
    EXPECT_EQ(n->ReadString(u"empty"), nullptr);

    qel::PointD p{3, 4};
    EXPECT_FALSE(n->ReadPoint(u"pt", p));
    EXPECT_EQ(p.x, 0) << "the point is zeroed before reading";
    EXPECT_FALSE(n->ReadIntAttribute(u"none", i));
    EXPECT_EQ(n->GetVersion(), nullptr);
}

TEST(XmlValues, PointsRoundTripAndIntegersTruncate)
{
    CXMLNode n(u"n");
    n.WritePoint(u"d", qel::PointD{1.25, -2});
    n.WritePoint(u"i", POINT{7, -8});
    EXPECT_EQ(Written(*n.FindChild(u"i")), "<i><X>7</X><Y>-8</Y></i>");

    qel::PointD d;
    qel::PointF f;
    POINT i;
    ASSERT_TRUE(n.ReadPoint(u"d", d));
    ASSERT_TRUE(n.ReadPoint(u"d", f));
    ASSERT_TRUE(n.ReadPoint(u"d", i));
    EXPECT_EQ(d.x, 1.25);
    EXPECT_EQ(f.y, -2.0f);
    EXPECT_EQ(i.x, 1);
    EXPECT_EQ(i.y, -2);
}

TEST(XmlArrays, ZerosAreLeftOutAndRestoredFromTheSize)
{
    CXMLNode n(u"n");
    n.WriteArray(u"a", std::vector<double>{0, 2.5, 0});
    EXPECT_EQ(Written(*n.FindChild(u"a")), "<a Size=\"3\"><Value Index=\"1\">2.500000000000</Value></a>");

    std::vector<double> fresh;
    ASSERT_TRUE(n.ReadArray(u"a", fresh));
    EXPECT_EQ(fresh, (std::vector<double>{0, 2.5, 0}));

    std::vector<double> reused{9, 9, 9, 9, 9};
    ASSERT_TRUE(n.ReadArray(u"a", reused));
    EXPECT_EQ(reused, (std::vector<double>{9, 2.5, 9})) << "existing elements keep their values";
}

TEST(XmlArrays, EveryElementTypeRoundTrips)
{
    CXMLNode n(u"n");
    const std::vector<double> doubles{0.1, 0, -1e-9, NAN};
    const std::vector<float> floats{0, 0.75f};
    const std::vector<int> ints{-3, 0, 2147483647};
    n.WriteArray(u"d", doubles);
    n.WriteArray(u"f", floats);
    n.WriteArray(u"i", ints);

    std::vector<double> d;
    std::vector<float> f;
    std::vector<int> i;
    ASSERT_TRUE(n.ReadArray(u"d", d));
    ASSERT_TRUE(n.ReadArray(u"f", f));
    ASSERT_TRUE(n.ReadArray(u"i", i));
    ASSERT_EQ(d.size(), 4u);
    EXPECT_NEAR(d[0], 0.1, 1e-12);
    EXPECT_TRUE(std::isnan(d[3]));
    EXPECT_EQ(f, floats);
    EXPECT_EQ(i, ints);
}

struct BadArrayCase {
    const char16_t* document;
    bool result;
    std::vector<int> values;
    friend void PrintTo(const BadArrayCase& c, std::ostream* os) { *os << U8(c.document); }
};

class XmlBadArray : public testing::TestWithParam<BadArrayCase> {};

TEST_P(XmlBadArray, IsRefusedOrRepairedWithoutHarm)
{
    const auto n = Read(GetParam().document);
    std::vector<int> values{1};
    EXPECT_EQ(n->ReadArray(u"a", values), GetParam().result);
    EXPECT_EQ(values, GetParam().values);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlBadArray,
    testing::Values(BadArrayCase{u"<n><a><Value Index=\"0\">4</Value></a></n>", false, {1}},
                    BadArrayCase{u"<n><a Size=\"-1\"/></n>", false, {1}},
                    BadArrayCase{u"<n><a Size=\"2000000000\"/></n>", false, {1}},
                    BadArrayCase{u"<n><a Size=\"2\"><Value>4</Value></a></n>", false, {}},
                    BadArrayCase{u"<n><a Size=\"2\"><Value Index=\"2\">4</Value><Value Index=\"-1\">4</Value></a></n>",
                                 true, {1, 0}}));

TEST(XmlPointLists, ReadBackInIndexOrderWithTiesInDocumentOrder)
{
    const auto n = Read(u"<n><p Index=\"2\"><X>5</X><Y>5</Y></p><p Index=\"0\"><X>1.9</X><Y>-1.9</Y></p>"
                        u"<q/><p Index=\"2\"><X>6</X><Y>6</Y></p></n>");
    std::vector<POINT> points;
    ASSERT_TRUE(n->ReadPointList(u"p", points));
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].x, 1);
    EXPECT_EQ(points[0].y, -1);
    EXPECT_EQ(points[1].x, 5);
    EXPECT_EQ(points[2].x, 6);

    const auto broken = Read(u"<n><p Index=\"0\"><X>1</X><Y>1</Y></p><p Index=\"1\"><X>1</X></p></n>");
    std::vector<qel::PointF> floats{{9, 9}};
    EXPECT_FALSE(broken->ReadPointList(u"p", floats));
    EXPECT_TRUE(floats.empty());
}

TEST(XmlPointLists, WrittenListsReadBack)
{
    CXMLNode n(u"n");
    ASSERT_TRUE(n.WritePointList(u"pt", std::vector<qel::PointD>{{0.5, 1}, {2, 3.25}}));
    std::vector<qel::PointF> points;
    ASSERT_TRUE(n.ReadPointList(u"pt", points));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].x, 0.5f);
    EXPECT_EQ(points[1].y, 3.25f);
    EXPECT_EQ(U8(n.FindChild(u"pt")->ReadStringAttribute(u"Index")), "0");
}

TEST(XmlBinary, BytesRoundTripWithTwoTrailingZeros)
{
    CXMLNode n(u"b");
    const BYTE bytes[] = {0, 0xFF, 0x10, 0x80};
    n.SetBinary(bytes, sizeof bytes);
    EXPECT_EQ(U8(n.GetText()), "AP8QgA==");
    ASSERT_EQ(n.GetBinary(), 4u);
    const BYTE* data = n.GetBinaryData();
    EXPECT_EQ(std::vector<BYTE>(data, data + 6), (std::vector<BYTE>{0, 0xFF, 0x10, 0x80, 0, 0}));

    n.SetText(u"not base64!");
    EXPECT_EQ(n.GetBinary(), 0u);
    EXPECT_EQ(n.GetBinaryData(), nullptr);
}

TEST(XmlBinary, ChildReadsReportPresenceAndDecoding)
{
    CXMLNode n(u"n");
    n.AddBinaryChild(u"s", u"AB");
    n.AddStringChild(u"bad", u"@@@@");
    EXPECT_EQ(U8(n.ReadString(u"s")), "QQBCAA==");

    const BYTE* data = nullptr;
    std::size_t count = 0;
    ASSERT_TRUE(n.ReadBinary(u"s", data, count));
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(data[2], 'B');
    EXPECT_TRUE(n.ReadBinary(u"bad", data, count));
    EXPECT_EQ(data, nullptr);
    EXPECT_FALSE(n.ReadBinary(u"none", data, count));
}

struct Base64Case {
    const char* plain;
    const char* encoded;
    friend void PrintTo(const Base64Case& c, std::ostream* os) { *os << '"' << c.plain << '"'; }
};

class Base64Vectors : public testing::TestWithParam<Base64Case> {};

TEST_P(Base64Vectors, EncodeAndDecode)
{
    const std::string plain = GetParam().plain;
    EXPECT_EQ(qel::EncodeBase64(reinterpret_cast<const BYTE*>(plain.data()), plain.size()), GetParam().encoded);
    const auto decoded = qel::DecodeBase64(GetParam().encoded);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
}

INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64Vectors,
                         testing::Values(Base64Case{"", ""}, Base64Case{"f", "Zg=="}, Base64Case{"fo", "Zm8="},
                                         Base64Case{"foo", "Zm9v"}, Base64Case{"foob", "Zm9vYg=="},
                                         Base64Case{"fooba", "Zm9vYmE="}, Base64Case{"foobar", "Zm9vYmFy"}));

TEST(Base64, MalformedTextIsRejected)
{
    for (const char* bad : {"Z", "Zg=", "Zg=a", "Zm9v!", "Zm9vY===", "=Zm9"})
        EXPECT_FALSE(qel::DecodeBase64(bad)) << bad;
    const auto wrapped = qel::DecodeBase64("Zm9v\r\nYmFy");
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->size(), 6u);
}

} // namespace
