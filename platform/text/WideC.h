#pragma once
// The C library's wide-text conversions and comparison for the program's UTF-16
// text. Numbers are read with "." as decimal point whatever the locale, and
// leading white space is ASCII's, as in the "C" locale. A null text reads as empty.

#include "platform/types/WinTypes.h"

namespace text {

// Decimal integer after optional blanks and sign; stops at the first other
// character; out-of-range values become INT_MAX or INT_MIN.
int _wtoi(const WCHAR* s) noexcept;

// Decimal or hexadecimal real, "inf" or "nan"; *end (when given) points past the
// last character read, or at s when there was no number.
double wcstod(const WCHAR* s, WCHAR** end);
double _wtof(const WCHAR* s);

// -1, 0 or 1, ignoring case the way CString::CompareNoCase does.
int _wcsicmp(const WCHAR* a, const WCHAR* b) noexcept;

} // namespace text
