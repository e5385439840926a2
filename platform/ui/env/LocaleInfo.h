#pragma once
// The user's number, currency, date and time conventions in the form the
// input controls read them, taken from the locale Qt uses for user-visible
// text. Tests put a locale of their choice in place.

#include "platform/types/WinTypes.h"

#include <QLocale>

#include <optional>
#include <string>

namespace ui {

using LCTYPE = DWORD;

inline constexpr LCTYPE LOCALE_SDECIMAL = 0x0000000E;
inline constexpr LCTYPE LOCALE_STHOUSAND = 0x0000000F;
inline constexpr LCTYPE LOCALE_SCURRENCY = 0x00000014;
inline constexpr LCTYPE LOCALE_SMONDECIMALSEP = 0x00000016;
inline constexpr LCTYPE LOCALE_SMONTHOUSANDSEP = 0x00000017;
inline constexpr LCTYPE LOCALE_SMONGROUPING = 0x00000018;
inline constexpr LCTYPE LOCALE_ICURRDIGITS = 0x00000019;
inline constexpr LCTYPE LOCALE_ICURRENCY = 0x0000001B;
inline constexpr LCTYPE LOCALE_SDATE = 0x0000001D;
inline constexpr LCTYPE LOCALE_STIME = 0x0000001E;
inline constexpr LCTYPE LOCALE_SSHORTDATE = 0x0000001F;
inline constexpr LCTYPE LOCALE_ITIME = 0x00000023;
inline constexpr LCTYPE LOCALE_S1159 = 0x00000028;
inline constexpr LCTYPE LOCALE_S2359 = 0x00000029;
inline constexpr LCTYPE LOCALE_SNEGATIVESIGN = 0x00000051;

// The value of `type` for the user's locale; empty for a type not listed above.
std::u16string LocaleString(LCTYPE type);

// Copies the value with its terminating NUL into buffer and returns the
// characters written. With size 0, returns the size needed and writes nothing.
// 0 for an unknown type or a buffer that is too small (nothing is written then).
int GetLocaleInfo(LCTYPE type, WCHAR* buffer, int size);

// Uses `locale` instead of the user's (tests); nullopt goes back to the user's.
void OverrideLocale(std::optional<QLocale> locale);

} // namespace ui
