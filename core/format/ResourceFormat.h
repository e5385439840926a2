#pragma once
// Formatting with a format that comes from a string resource. Translators
// write those formats, so a format whose conversions do not fit the values the
// caller passes (a "%s" where a number is given, more conversions than values,
// "%n", a "*" width) is refused instead of used.

#include "core/format/ResourceStrings.h"
#include "platform/text/Format.h"
#include "platform/types/WinTypes.h"

#include <cstddef>

inline constexpr HRESULT STRSAFE_E_INSUFFICIENT_BUFFER = HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);

// Whether every conversion of format takes one of the given values in order,
// of a kind it can print.
bool FormatFitsArgs(const WCHAR* format, const text::FormatArg* args, std::size_t count);

// output holds outputBytes bytes. E_INVALIDARG for a string that cannot be
// loaded or that does not fit the values, a missing output or fewer than 2
// bytes; STRSAFE_E_INSUFFICIENT_BUFFER, with the text cut and terminated, when
// it does not fit; S_OK otherwise.
HRESULT FormatResourceStringArgs(WCHAR* output, std::size_t outputBytes, const ResourceStrings& strings, UINT id,
                                 const text::FormatArg* args, std::size_t count);

template <class... Args>
HRESULT FormatResourceString(WCHAR* output, std::size_t outputBytes, const ResourceStrings& strings, UINT id,
                             const Args&... args)
{
    const text::FormatArg packed[] = {text::FormatArg(args)..., text::FormatArg()};
    return FormatResourceStringArgs(output, outputBytes, strings, id, packed, sizeof...(Args));
}
