#include "platform/text/WideC.h"

#include "platform/text/Case.h"
#include "platform/text/Utf.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

namespace text {
namespace {

bool IsAsciiSpace(WCHAR c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

const WCHAR* SkipSpace(const WCHAR* s)
{
    while (IsAsciiSpace(*s))
        ++s;
    return s;
}

// Characters that can belong to a number as strtod reads it ("1e5", "0x1p3",
// "nan(123)", "-inf"); the copy stops at the first other one.
bool MayBeInNumber(WCHAR c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'.'
        || c == u'+' || c == u'-' || c == u'(' || c == u')' || c == u'_';
}

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

} // namespace

int _wtoi(const WCHAR* s) noexcept
{
    if (s == nullptr)
        return 0;
    s = SkipSpace(s);
    const bool negative = *s == u'-';
    if (*s == u'-' || *s == u'+')
        ++s;
    constexpr std::int64_t kBeyond = std::int64_t{INT_MAX} + 2;
    std::int64_t v = 0;
    for (; *s >= u'0' && *s <= u'9'; ++s)
        v = std::min(v * 10 + (*s - u'0'), kBeyond);
    return static_cast<int>(std::clamp<std::int64_t>(negative ? -v : v, INT_MIN, INT_MAX));
}

double wcstod(const WCHAR* s, WCHAR** end)
{
    if (s == nullptr) {
        if (end != nullptr)
            *end = nullptr;
        return 0.0;
    }
    const WCHAR* start = SkipSpace(s);
    std::string ascii;
    for (const WCHAR* p = start; MayBeInNumber(*p); ++p)
        ascii.push_back(static_cast<char>(*p));
    char* stop = nullptr;
    const double value = strtod_l(ascii.c_str(), &stop, CLocale());
    const std::size_t used = static_cast<std::size_t>(stop - ascii.c_str());
    if (end != nullptr)
        *end = const_cast<WCHAR*>(used == 0 ? s : start + used);
    return value;
}

double _wtof(const WCHAR* s)
{
    return wcstod(s, nullptr);
}

int _wcsicmp(const WCHAR* a, const WCHAR* b) noexcept
{
    return CompareNoCase(std::u16string_view(a ? a : u""), std::u16string_view(b ? b : u""));
}

} // namespace text
