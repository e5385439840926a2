#include "platform/text/Utf.h"

#include <QString>

#include <algorithm>

namespace text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

char32_t OrReplacement(char32_t cp) { return cp == kMalformed ? kReplacement : cp; }

} // namespace

char32_t NextCodePoint(std::u16string_view s, std::size_t& i) noexcept
{
    const char16_t u = s[i++];
    if (IsHighSurrogate(u) && i < s.size() && IsLowSurrogate(s[i]))
        return 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(s[i++]) - 0xDC00);
    if (IsHighSurrogate(u) || IsLowSurrogate(u))
        return kMalformed;
    return u;
}

char32_t NextCodePoint(std::string_view s, std::size_t& i) noexcept
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    std::size_t len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; min = 0x10000; }
    else { ++i; return kMalformed; }
    if (i + len > s.size()) { ++i; return kMalformed; }
    for (std::size_t k = 1; k < len; ++k) {
        if (!IsContinuationByte(s[i + k])) { ++i; return kMalformed; }
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    i += len;
    // Overlong forms, surrogates and values past Unicode are not text.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return kMalformed;
    return cp;
}

void AppendCodePoint(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

void AppendCodePoint(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

bool IsWellFormed(std::u16string_view s) noexcept
{
    for (std::size_t i = 0; i < s.size();) {
        if (NextCodePoint(s, i) == kMalformed)
            return false;
    }
    return true;
}

std::size_t CutLength(std::u16string_view s, std::size_t maxUnits) noexcept
{
    const std::size_t n = std::min(s.size(), maxUnits);
    return n > 0 && IsHighSurrogate(s[n - 1]) ? n - 1 : n;
}

std::string ToUtf8(std::u16string_view wide)
{
    std::string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size();)
        AppendCodePoint(out, OrReplacement(NextCodePoint(wide, i)));
    return out;
}

std::u16string ToUtf16(std::string_view utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();)
        AppendCodePoint(out, OrReplacement(NextCodePoint(utf8, i)));
    return out;
}

QString ToQString(std::u16string_view wide)
{
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

std::u16string FromQString(const QString& s)
{
    return s.toStdU16String();
}

std::size_t WideLength(const WCHAR* s) noexcept
{
    if (s == nullptr)
        return 0;
    std::size_t n = 0;
    while (s[n] != 0)
        ++n;
    return n;
}

} // namespace text
