#include "platform/text/CString.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace {

TEST(CString, ConstructionAndConversionBetweenEncodings)
{
    const CString wide(u"caf\u00E9 \U0001F600");
    const CStringA narrow(wide);
    EXPECT_EQ(narrow, "caf\xC3\xA9 \xF0\x9F\x98\x80");
    EXPECT_EQ(CString(narrow), wide);
    EXPECT_EQ(CString("caf\xC3\xA9 \xF0\x9F\x98\x80"), wide);
    EXPECT_EQ(CStringA(u"caf\u00E9 \U0001F600"), narrow);
    EXPECT_EQ(CString(std::string("x")), u"x");
    EXPECT_EQ(CStringA(std::u16string(u"y")), "y");
    EXPECT_EQ(wide.GetLength(), 7); // code units: the emoji takes two
    EXPECT_EQ(narrow.GetLength(), 10);

    EXPECT_EQ(CString(u"abcdef", 3), u"abc");
    EXPECT_EQ(CString(u"ab\0cd", 5).GetLength(), 5);
    EXPECT_EQ(CString(u'-', 3), u"---");
    EXPECT_TRUE(CString(u'-', -2).IsEmpty());
    EXPECT_TRUE(CString(static_cast<const WCHAR*>(nullptr)).IsEmpty());
    EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
    EXPECT_TRUE(CString(static_cast<const WCHAR*>(nullptr), 4).IsEmpty());
}

TEST(CString, ExchangesTextWithViewInterfaces)
{
    // A view into the middle of a longer text carries no NUL of its own.
    using namespace std::string_literals;
    const std::u16string buffer = u"[caf\u00E9\0\U0001F600]"s;
    const std::u16string_view inner = std::u16string_view(buffer).substr(1, buffer.size() - 2);
    const CString s(inner);
    EXPECT_EQ(s.GetLength(), 7);
    EXPECT_EQ(s.AsView(), inner) << "the view holds the whole text, past an embedded NUL";
    EXPECT_EQ(s.AsView().data(), s.GetString());

    const CStringA narrow(inner);
    EXPECT_EQ(narrow.AsView(), std::string_view("caf\xC3\xA9\0\xF0\x9F\x98\x80", 10));
    EXPECT_EQ(CString(narrow.AsView()).AsView(), inner);
    EXPECT_TRUE(CString().AsView().empty());
}

TEST(CString, PassesAsAWidePointerAndHashesAsAKey)
{
    const CString s(u"Key");
    const WCHAR* p = s;
    EXPECT_EQ(std::u16string(p), u"Key");
    EXPECT_EQ(p[3], u'\0');

    std::unordered_map<CString, int> byName{{CString(u"a"), 1}, {CString(u"b"), 2}};
    EXPECT_EQ(byName.at(CString(u"b")), 2);
    std::map<CStringA, int> sorted{{"b", 2}, {"a", 1}};
    EXPECT_EQ(sorted.begin()->first, "a");
}

TEST(CString, ElementAccessIsChecked)
{
    CString s(u"abc");
    EXPECT_EQ(s.GetAt(1), u'b');
    EXPECT_EQ(s[2], u'c');
    EXPECT_EQ(s.GetAt(3), u'\0');
    s.SetAt(0, u'X');
    EXPECT_EQ(s, u"Xbc");
    EXPECT_THROW(s.GetAt(4), std::out_of_range);
    EXPECT_THROW(s.GetAt(-1), std::out_of_range);
    EXPECT_THROW(s.SetAt(3, u'!'), std::out_of_range);
    EXPECT_EQ(s, u"Xbc");
}

TEST(CString, ConcatenationAndComparison)
{
    CString s(u"ab");
    s += u"cd";
    s += u'e';
    s += CString(u"f");
    EXPECT_EQ(s, u"abcdef");
    EXPECT_EQ(u"<" + s + u'>', u"<abcdef>");
    EXPECT_EQ(u'[' + CString(u"x") + CString(u"]"), u"[x]");
    EXPECT_TRUE(u"abcdef" == s);
    EXPECT_TRUE(s != u"abcdeF");
    EXPECT_TRUE(CString(u"a") < CString(u"b"));

    struct Case { const WCHAR* a; const WCHAR* b; int compare; int noCase; };
    const Case cases[] = {
        {u"abc", u"abc", 0, 0},
        {u"abc", u"ABC", 1, 0},
        {u"a", u"B", 1, -1},
        {u"ab", u"abc", -1, -1},
        {u"\u00C9cole", u"\u00E9COLE", -1, 0},
        {u"\u03A3\u039F\u03A6", u"\u03C3\u03BF\u03C6", -1, 0}, // Greek, capital and small
        {u"stra\u00DFe", u"STRASSE", 1, 1},                      // simple folding keeps ß one letter
        {u"x", nullptr, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CString(c.a).Compare(c.b), c.compare) << CStringA(c.a).GetString();
        EXPECT_EQ(CString(c.a).CompareNoCase(c.b), c.noCase) << CStringA(c.a).GetString();
    }
    EXPECT_EQ(CStringA("\xC3\x89T\xC3\x89").CompareNoCase("\xC3\xA9t\xC3\xA9"), 0);
}

TEST(CString, CollationFollowsTheDefaultLocale)
{
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(CString(u"a").Collate(u"B"), 1);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(CString(u"a").Compare(u"B"), 1);
    EXPECT_EQ(CString(u"a").Collate(u"B"), -1);
    EXPECT_EQ(CString(u"\u00E9t\u00E9").Collate(u"fin"), -1);
    EXPECT_EQ(CString(u"Photo").CollateNoCase(u"photo"), 0);
    EXPECT_EQ(CStringA("b").CollateNoCase("A"), 1);
    QLocale::setDefault(QLocale::system());
}

TEST(CString, Searching)
{
    struct Case { const WCHAR* text; const WCHAR* sub; int start; int expected; };
    const Case cases[] = {
        {u"abcabc", u"bc", 0, 1}, {u"abcabc", u"bc", 2, 4}, {u"abcabc", u"bc", 5, -1},
        {u"abc", u"", 3, 3},      {u"abc", u"x", 0, -1},    {u"abc", u"a", -1, -1},
        {u"abc", u"a", 9, -1},    {u"abc", nullptr, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.text).Find(c.sub, c.start), c.expected) << c.start;

    const CString s(u"a.b.c");
    EXPECT_EQ(s.Find(u'.'), 1);
    EXPECT_EQ(s.Find(u'.', 2), 3);
    EXPECT_EQ(s.Find(u'.', 5), -1);
    EXPECT_EQ(s.ReverseFind(u'.'), 3);
    EXPECT_EQ(s.ReverseFind(u'x'), -1);
    EXPECT_EQ(s.FindOneOf(u"cb"), 2);
    EXPECT_EQ(s.FindOneOf(u""), -1);
}

TEST(CString, ExtractionClampsItsArguments)
{
    const CString s(u"abcdef");
    struct Case { CString got; const WCHAR* expected; };
    const Case cases[] = {
        {s.Mid(2), u"cdef"},          {s.Mid(2, 2), u"cd"},   {s.Mid(-3, 2), u"ab"},
        {s.Mid(4, 100), u"ef"},       {s.Mid(9), u""},        {s.Mid(1, -1), u""},
        {s.Left(2), u"ab"},           {s.Left(-1), u""},      {s.Left(99), u"abcdef"},
        {s.Right(2), u"ef"},          {s.Right(99), u"abcdef"}, {s.Right(-5), u""},
        {s.SpanIncluding(u"cba"), u"abc"}, {s.SpanIncluding(u""), u""}, {s.SpanIncluding(u"x"), u""},
        {s.SpanExcluding(u"dx"), u"abc"},  {s.SpanExcluding(u"xyz"), u"abcdef"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(CString, Trimming)
{
    struct Case { const WCHAR* in; std::function<void(CString&)> op; const WCHAR* expected; };
    const Case cases[] = {
        {u" \t a b \r\n", [](CString& s) { s.Trim(); }, u"a b"},
        {u"\u3000\u00A0x\u2003", [](CString& s) { s.Trim(); }, u"x"}, // Unicode spaces count in wide text
        {u"  x  ", [](CString& s) { s.TrimLeft(); }, u"x  "},
        {u"  x  ", [](CString& s) { s.TrimRight(); }, u"  x"},
        {u"--x--", [](CString& s) { s.Trim(u'-'); }, u"x"},
        {u"--x--", [](CString& s) { s.TrimLeft(u'-'); }, u"x--"},
        {u"-+x+-", [](CString& s) { s.TrimRight(u"+-"); }, u"-+x"},
        {u"-+x+-", [](CString& s) { s.Trim(u"+-"); }, u"x"},
        {u"-+x+-", [](CString& s) { s.TrimLeft(u"-+"); }, u"x+-"},
        {u"   ", [](CString& s) { s.Trim(); }, u""},
        {u"x", [](CString& s) { s.Trim(static_cast<const WCHAR*>(nullptr)); }, u"x"},
    };
    for (const Case& c : cases) {
        CString s(c.in);
        c.op(s);
        EXPECT_EQ(s, c.expected) << CStringA(c.in).GetString();
    }
    CStringA narrow(" \t\xC2\xA0x \n");
    EXPECT_EQ(narrow.Trim(), "\xC2\xA0x"); // ASCII white space only, so UTF-8 stays whole
}

TEST(CString, EditingOperationsReportCountsAndLengths)
{
    struct Case { const WCHAR* in; std::function<int(CString&)> op; const WCHAR* expected; int result; };
    const Case cases[] = {
        {u"1,5,6", [](CString& s) { return s.Replace(u',', u'.'); }, u"1.5.6", 2},
        {u"aXbXXc", [](CString& s) { return s.Replace(u"X", u"--"); }, u"a--b----c", 3},
        {u"aaaa", [](CString& s) { return s.Replace(u"aa", u"a"); }, u"aa", 2},
        {u"abc", [](CString& s) { return s.Replace(u"b", nullptr); }, u"ac", 1},
        {u"abc", [](CString& s) { return s.Replace(u"", u"x"); }, u"abc", 0},
        {u"abc", [](CString& s) { return s.Replace(u"x", u"y"); }, u"abc", 0},
        {u"a-b-c", [](CString& s) { return s.Remove(u'-'); }, u"abc", 2},
        {u"ac", [](CString& s) { return s.Insert(1, u'b'); }, u"abc", 3},
        {u"ac", [](CString& s) { return s.Insert(-4, u"__"); }, u"__ac", 4},
        {u"ac", [](CString& s) { return s.Insert(99, u"!"); }, u"ac!", 3},
        {u"abcdef", [](CString& s) { return s.Delete(1, 2); }, u"adef", 4},
        {u"abcdef", [](CString& s) { return s.Delete(4, 99); }, u"abcd", 4},
        {u"abcdef", [](CString& s) { return s.Delete(-1); }, u"bcdef", 5},
        {u"abcdef", [](CString& s) { return s.Delete(9, 2); }, u"abcdef", 6},
        {u"abc", [](CString& s) { return s.Delete(1, -2); }, u"abc", 3},
    };
    for (const Case& c : cases) {
        CString s(c.in);
        EXPECT_EQ(c.op(s), c.result) << CStringA(c.in).GetString();
        EXPECT_EQ(s, c.expected) << CStringA(c.in).GetString();
    }
}

TEST(CString, CaseMappingAndReversal)
{
    struct Case { const WCHAR* in; std::function<void(CString&)> op; const WCHAR* expected; };
    const Case cases[] = {
        {u"Caf\u00E9 \u03C3", [](CString& s) { s.MakeUpper(); }, u"CAF\u00C9 \u03A3"},
        {u"\u00C9COLE \U00010400", [](CString& s) { s.MakeLower(); }, u"\u00E9cole \U00010428"},
        {u"ab\U0001F600c", [](CString& s) { s.MakeReverse(); }, u"c\U0001F600ba"},
        {u"", [](CString& s) { s.MakeReverse(); }, u""},
    };
    for (const Case& c : cases) {
        CString s(c.in);
        c.op(s);
        EXPECT_EQ(s, c.expected) << CStringA(c.in).GetString();
    }
    // A lone surrogate is not a character: it is kept, not replaced.
    const WCHAR lone[] = {u'a', 0xD800, u'b', 0};
    CString broken(lone);
    EXPECT_EQ(broken.MakeUpper(), CString(std::u16string{u'A', 0xD800, u'B'}));

    CStringA narrow("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
    EXPECT_EQ(narrow.MakeReverse(), "z\xF0\x9F\x98\x80\xE2\x82\xAC\xC3\xA9" "a");
    EXPECT_EQ(narrow.MakeUpper(), "Z\xF0\x9F\x98\x80\xE2\x82\xAC\xC3\x89" "A");
    CStringA latin1("\xE9t\xE9"); // not UTF-8: bytes kept as they are
    EXPECT_EQ(latin1.MakeUpper(), "\xE9T\xE9");
}

TEST(CString, TokenizeWalksTheTokens)
{
    struct Case { const WCHAR* text; const WCHAR* delimiters; std::vector<CString> tokens; };
    const Case cases[] = {
        {u"a;b;;c", u";", {u"a", u"b", u"c"}},
        {u";;lead and trail;;", u"; ", {u"lead", u"and", u"trail"}},
        {u"one", u",", {u"one"}},
        {u",,,", u",", {}},
        {u"", u",", {}},
        {u"whole text", u"", {u"whole text"}},
    };
    for (const Case& c : cases) {
        const CString s(c.text);
        std::vector<CString> tokens;
        int position = 0;
        for (CString token = s.Tokenize(c.delimiters, position); position != -1;
             token = s.Tokenize(c.delimiters, position)) {
            tokens.push_back(token);
            ASSERT_LE(tokens.size(), 10u) << "no progress";
        }
        EXPECT_EQ(tokens, c.tokens) << CStringA(c.text).GetString();
    }
    int bad = -3;
    EXPECT_TRUE(CString(u"a,b").Tokenize(u",", bad).IsEmpty());
    EXPECT_EQ(bad, -1);
}

TEST(CString, BufferAccess)
{
    CString s(u"abc");
    WCHAR* p = s.GetBuffer(10);
    EXPECT_EQ(std::u16string(p), u"abc");
    p[3] = u'd';
    p[4] = u'\0';
    s.ReleaseBuffer();
    EXPECT_EQ(s, u"abcd");
    EXPECT_EQ(s.GetLength(), 4);

    p = s.GetBufferSetLength(2);
    EXPECT_EQ(s.GetLength(), 2);
    p[1] = u'Z';
    s.ReleaseBuffer();
    EXPECT_EQ(s, u"aZ");

    p = s.GetBuffer(6);
    for (int i = 0; i < 6; ++i)
        p[i] = u'x';
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, u"xxx");
    s.GetBuffer();
    s.ReleaseBuffer(99); // longer than the buffer: keeps what is there
    EXPECT_EQ(s, u"xxx");

    CStringA narrow;
    char* q = narrow.GetBuffer(16);
    std::snprintf(q, 17, "%s", "filled");
    narrow.ReleaseBuffer(-1);
    EXPECT_EQ(narrow, "filled");
}

TEST(CString, FormatAndAppendFormat)
{
    CString s;
    s.Format(u"%s-Crawler-subfolders-%d", u"db", 3);
    EXPECT_EQ(s, u"db-Crawler-subfolders-3");
    s.AppendFormat(u" (%I64d)", std::int64_t{1} << 40);
    EXPECT_EQ(s, u"db-Crawler-subfolders-3 (1099511627776)");
    s.Format(u"[%s|%s]", s, s); // its own text as argument
    EXPECT_EQ(s, u"[db-Crawler-subfolders-3 (1099511627776)|db-Crawler-subfolders-3 (1099511627776)]");
    s = u"ab";
    s.AppendFormat(u"%s", s);
    EXPECT_EQ(s, u"abab");

    CStringA key;
    key.Format("<%I64d>\\%s", std::int64_t{12}, u"archive.zip");
    EXPECT_EQ(key, "<12>\\archive.zip");
}

} // namespace
