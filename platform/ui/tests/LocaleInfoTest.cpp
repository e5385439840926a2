// The conventions the input controls read follow the locale in place, and the
// buffer interface never writes past what it was given.

#include "platform/ui/env/LocaleInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace ui {
namespace {

class LocaleInfo : public ::testing::Test {
protected:
    void TearDown() override { OverrideLocale(std::nullopt); }
};

TEST_F(LocaleInfo, ValuesFollowTheLocaleInPlace)
{
    struct Case {
        QLocale locale;
        LCTYPE type;
        std::u16string expected;
    };
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale japan(QLocale::Japanese, QLocale::Japan);
    const Case cases[] = {
        {us, LOCALE_SDECIMAL, u"."},         {german, LOCALE_SDECIMAL, u","},
        {us, LOCALE_STHOUSAND, u","},        {german, LOCALE_STHOUSAND, u"."},
        {us, LOCALE_SNEGATIVESIGN, u"-"},    {us, LOCALE_SCURRENCY, u"$"},
        {us, LOCALE_ICURRENCY, u"0"},        {german, LOCALE_ICURRENCY, u"3"},
        {us, LOCALE_ICURRDIGITS, u"2"},      {japan, LOCALE_ICURRDIGITS, u"0"},
        {us, LOCALE_SDATE, u"/"},            {german, LOCALE_SDATE, u"."},
        {us, LOCALE_STIME, u":"},            {us, LOCALE_ITIME, u"0"},
        {german, LOCALE_ITIME, u"1"},        {us, LOCALE_S1159, u"AM"},
        {us, LOCALE_S2359, u"PM"},           {us, LOCALE_SMONGROUPING, u"3;0"},
    };
    for (const Case& c : cases) {
        OverrideLocale(c.locale);
        EXPECT_EQ(LocaleString(c.type), c.expected) << c.locale.name().toStdString() << " type " << c.type;
    }
}

TEST_F(LocaleInfo, ShortDateOrderShowsWhetherTheDayComesFirst)
{
    struct Case {
        QLocale locale;
        bool dayFirst;
    };
    for (const Case& c : {Case{QLocale(QLocale::English, QLocale::UnitedStates), false},
                          Case{QLocale(QLocale::German, QLocale::Germany), true},
                          Case{QLocale(QLocale::English, QLocale::UnitedKingdom), true}}) {
        OverrideLocale(c.locale);
        const std::u16string format = LocaleString(LOCALE_SSHORTDATE);
        const auto d = format.find(u'd');
        const auto m = format.find(u'M');
        ASSERT_NE(m, std::u16string::npos);
        EXPECT_EQ(d != std::u16string::npos && d < m, c.dayFirst) << c.locale.name().toStdString();
    }
}

TEST_F(LocaleInfo, BufferSizesAreRespected)
{
    OverrideLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(GetLocaleInfo(LOCALE_S1159, nullptr, 0), 3);
    WCHAR buffer[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_EQ(GetLocaleInfo(LOCALE_S1159, buffer, 2), 0);
    EXPECT_EQ(buffer[0], u'x');
    EXPECT_EQ(GetLocaleInfo(LOCALE_S1159, buffer, 3), 3);
    EXPECT_EQ(std::u16string(buffer), u"AM");
    EXPECT_EQ(buffer[3], u'x');
    EXPECT_EQ(GetLocaleInfo(0x7777, buffer, 4), 0);
}

} // namespace
} // namespace ui
