#include "platform/ui/env/LocaleInfo.h"

#include "platform/text/Utf.h"

#include <algorithm>

namespace ui {
namespace {

std::optional<QLocale>& Forced()
{
    static std::optional<QLocale> forced;
    return forced;
}

QLocale Current() { return Forced().value_or(QLocale()); }

bool IsSpace(QChar c) { return c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F); }

// The first character of a format that is neither a field letter nor quoted text.
QString SeparatorOf(const QString& format, const QString& fallback)
{
    for (QChar c : format)
        if (!c.isLetter() && c != u'\'' && !IsSpace(c))
            return QString(c);
    return fallback;
}

// Where the currency symbol goes: 0 before, 1 after, 2 before with a space, 3 after with a space.
QString CurrencyPosition(const QLocale& locale)
{
    const QString sample = locale.toCurrencyString(1.0);
    const QString symbol = locale.currencySymbol();
    const qsizetype at = symbol.isEmpty() ? -1 : sample.indexOf(symbol);
    if (at < 0)
        return QStringLiteral("0");
    const bool before = at == 0 || (at == 1 && !sample[0].isDigit());
    const bool spaced = before ? at + symbol.size() < sample.size() && IsSpace(sample[at + symbol.size()])
                               : at > 0 && IsSpace(sample[at - 1]);
    return QString::number((before ? 0 : 1) + (spaced ? 2 : 0));
}

QString CurrencyDigits(const QLocale& locale)
{
    const QString sample = locale.toCurrencyString(1.0);
    const qsizetype point = sample.lastIndexOf(locale.decimalPoint());
    if (point < 0)
        return QStringLiteral("0");
    qsizetype digits = 0;
    while (point + 1 + digits < sample.size() && sample[point + 1 + digits].isDigit())
        ++digits;
    return QString::number(digits);
}

QString Value(LCTYPE type)
{
    const QLocale locale = Current();
    switch (type) {
    case LOCALE_SDECIMAL:
    case LOCALE_SMONDECIMALSEP:
        return locale.decimalPoint();
    case LOCALE_STHOUSAND:
    case LOCALE_SMONTHOUSANDSEP:
        return locale.groupSeparator();
    case LOCALE_SNEGATIVESIGN:
        return locale.negativeSign();
    case LOCALE_SCURRENCY:
        return locale.currencySymbol();
    case LOCALE_SMONGROUPING:
        return QStringLiteral("3;0"); // Qt groups by three everywhere
    case LOCALE_ICURRDIGITS:
        return CurrencyDigits(locale);
    case LOCALE_ICURRENCY:
        return CurrencyPosition(locale);
    case LOCALE_SDATE:
        return SeparatorOf(locale.dateFormat(QLocale::ShortFormat), QStringLiteral("/"));
    case LOCALE_SSHORTDATE:
        return locale.dateFormat(QLocale::ShortFormat); // the field letters are the same
    case LOCALE_STIME:
        return SeparatorOf(locale.timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
    case LOCALE_ITIME:
        return locale.timeFormat(QLocale::ShortFormat).contains(u'H') ? QStringLiteral("1") : QStringLiteral("0");
    case LOCALE_S1159:
        return locale.amText();
    case LOCALE_S2359:
        return locale.pmText();
    default:
        return {};
    }
}

bool Known(LCTYPE type)
{
    static constexpr LCTYPE known[] = {LOCALE_SDECIMAL,    LOCALE_STHOUSAND,      LOCALE_SCURRENCY,
                                       LOCALE_SMONDECIMALSEP, LOCALE_SMONTHOUSANDSEP, LOCALE_SMONGROUPING,
                                       LOCALE_ICURRDIGITS, LOCALE_ICURRENCY,      LOCALE_SDATE,
                                       LOCALE_STIME,       LOCALE_SSHORTDATE,     LOCALE_ITIME,
                                       LOCALE_S1159,       LOCALE_S2359,          LOCALE_SNEGATIVESIGN};
    return std::find(std::begin(known), std::end(known), type) != std::end(known);
}

} // namespace

std::u16string LocaleString(LCTYPE type) { return text::FromQString(Value(type)); }

int GetLocaleInfo(LCTYPE type, WCHAR* buffer, int size)
{
    if (!Known(type) || size < 0)
        return 0;
    const std::u16string value = LocaleString(type);
    const int needed = static_cast<int>(value.size()) + 1;
    if (size == 0)
        return needed;
    if (buffer == nullptr || size < needed)
        return 0;
    std::copy(value.begin(), value.end(), buffer);
    buffer[value.size()] = u'\0';
    return needed;
}

void OverrideLocale(std::optional<QLocale> locale) { Forced() = std::move(locale); }

} // namespace ui
