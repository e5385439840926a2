// Numbers written by the program must keep "." when the user's locale uses ",".
#include "platform/text/CString.h"
#include "platform/text/Format.h"
#include "platform/text/WideC.h"
#include "platform/text/testsupport/CommaLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <locale>
#include <sstream>
#include <string>

namespace {

struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

class CommaLocale : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_cLocale = text::testsupport::PrepareCommaLocale(); }

    // The C locale when it could be had, else a C++ global locale with a comma;
    // either way the test proves the comma is in force before it checks us.
    void SetUp() override
    {
        if (s_cLocale) {
            std::setlocale(LC_ALL, text::testsupport::CommaLocaleName());
            char probe[16];
            std::snprintf(probe, sizeof probe, "%.1f", 1.5);
            ASSERT_STREQ(probe, "1,5");
        } else {
            std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
            std::ostringstream probe;
            probe.imbue(std::locale());
            probe << 1.5;
            ASSERT_EQ(probe.str(), "1,5");
        }
    }

    void TearDown() override
    {
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
    }

    static inline bool s_cLocale = false;
};

TEST_F(CommaLocale, FormattedRealsKeepThePoint)
{
    EXPECT_EQ(text::Format("%.12f|%g|%e|%.1a", 0.5, 2.5, 1.25, 1.5),
              "0.500000000000|2.5|1.250000e+00|0x1.8p+0");
    EXPECT_EQ(text::Format(u"%.8f|%5.2f", 0.125, 3.14159), u"0.12500000| 3.14");
    WCHAR buffer[16];
    EXPECT_EQ(text::FormatTo(buffer, 16, u"%.2f", 1.5), 4);
    EXPECT_EQ(std::u16string(buffer), u"1.50");
    CString s;
    s.Format(u"%f", 0.75);
    EXPECT_EQ(s, u"0.750000");
}

TEST_F(CommaLocale, ReadRealsExpectThePoint)
{
    EXPECT_EQ(text::_wtof(u"1.5"), 1.5);
    WCHAR* end = nullptr;
    EXPECT_EQ(text::wcstod(u"2,5", &end), 2.0);
    EXPECT_EQ(*end, u',');
}

} // namespace
