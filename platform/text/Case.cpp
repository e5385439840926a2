#include "platform/text/Case.h"

#include "platform/text/Utf.h"

#include <QChar>
#include <QCollator>
#include <QLocale>
#include <QString>

namespace text {
namespace {

// Places a malformed unit after every code point, in the order of its value.
char32_t FoldedKey(char32_t cp, unsigned unit)
{
    return cp == kMalformed ? 0x110000 + unit : QChar::toCaseFolded(cp);
}

unsigned UnitValue(char16_t u) { return u; }
unsigned UnitValue(char c) { return static_cast<unsigned char>(c); }

template <class View>
int CompareFolded(View a, View b) noexcept
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const unsigned ua = UnitValue(a[i]);
        const unsigned ub = UnitValue(b[j]);
        const char32_t x = FoldedKey(NextCodePoint(a, i), ua);
        const char32_t y = FoldedKey(NextCodePoint(b, j), ub);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return static_cast<int>(i < a.size()) - static_cast<int>(j < b.size());
}

template <class View>
std::basic_string<typename View::value_type> MapCase(View s, char32_t (*map)(char32_t) noexcept)
{
    std::basic_string<typename View::value_type> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t start = i;
        const char32_t cp = NextCodePoint(s, i);
        if (cp == kMalformed)
            out.append(s.substr(start, i - start));
        else
            AppendCodePoint(out, map(cp));
    }
    return out;
}

// Building a collator is costly, so each thread keeps one per case rule and
// renews it only when the default locale has changed.
QCollator& CollatorFor(Qt::CaseSensitivity cs)
{
    thread_local QCollator collators[2];
    QCollator& c = collators[cs == Qt::CaseSensitive ? 1 : 0];
    if (c.locale() != QLocale() || c.caseSensitivity() != cs) {
        c.setLocale(QLocale());
        c.setCaseSensitivity(cs);
    }
    return c;
}

int CollateWith(Qt::CaseSensitivity cs, std::u16string_view a, std::u16string_view b)
{
    const int r = CollatorFor(cs).compare(ToQString(a), ToQString(b));
    return (r > 0) - (r < 0);
}

} // namespace

int CompareNoCase(std::u16string_view a, std::u16string_view b) noexcept { return CompareFolded(a, b); }
int CompareNoCase(std::string_view a, std::string_view b) noexcept { return CompareFolded(a, b); }

std::u16string ToUpper(std::u16string_view s) { return MapCase(s, &QChar::toUpper); }
std::u16string ToLower(std::u16string_view s) { return MapCase(s, &QChar::toLower); }
std::string ToUpper(std::string_view s) { return MapCase(s, &QChar::toUpper); }
std::string ToLower(std::string_view s) { return MapCase(s, &QChar::toLower); }

int Collate(std::u16string_view a, std::u16string_view b) { return CollateWith(Qt::CaseSensitive, a, b); }
int CollateNoCase(std::u16string_view a, std::u16string_view b) { return CollateWith(Qt::CaseInsensitive, a, b); }

int Collate(std::string_view a, std::string_view b) { return Collate(ToUtf16(a), ToUtf16(b)); }
int CollateNoCase(std::string_view a, std::string_view b) { return CollateNoCase(ToUtf16(a), ToUtf16(b)); }

} // namespace text
