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

} // namespace text
