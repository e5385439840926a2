#pragma once
// The one place where text changes encoding: UTF-16 (the program's wide text)
// to and from UTF-8 (file names, catalogue files, plug-in texts) and QString
// (the window layer). Malformed input never fails: each malformed sequence becomes U+FFFD.

#include "platform/types/WinTypes.h"

#include <string>
#include <string_view>

class QString;

namespace text {

std::string ToUtf8(std::u16string_view wide);
std::u16string ToUtf16(std::string_view utf8);

QString ToQString(std::u16string_view wide);
std::u16string FromQString(const QString& s);

// Length of a NUL-terminated wide text, for the pointer-based interfaces.
std::size_t WideLength(const WCHAR* s) noexcept;

constexpr bool IsHighSurrogate(char16_t u) noexcept { return u >= 0xD800 && u <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t u) noexcept { return u >= 0xDC00 && u <= 0xDFFF; }
constexpr bool IsContinuationByte(char c) noexcept { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// What NextCodePoint returns for a malformed sequence, so that callers which
// must not alter text (case mapping) can copy the units as they stand.
inline constexpr char32_t kMalformed = 0xFFFFFFFF;

// Decodes the code point at s[i] and advances i past it; a malformed sequence
// yields kMalformed and advances past the units it consumed (at least one).
char32_t NextCodePoint(std::u16string_view s, std::size_t& i) noexcept;
char32_t NextCodePoint(std::string_view s, std::size_t& i) noexcept;

void AppendCodePoint(std::u16string& out, char32_t cp);
void AppendCodePoint(std::string& out, char32_t cp);

// True when every surrogate in s is part of a pair, so that the text converts
// to UTF-8 without a replacement character.
bool IsWellFormed(std::u16string_view s) noexcept;

// The length of s cut to at most maxUnits units without splitting a surrogate
// pair: a lead surrogate that would be left last is dropped as well.
std::size_t CutLength(std::u16string_view s, std::size_t maxUnits) noexcept;

} // namespace text
