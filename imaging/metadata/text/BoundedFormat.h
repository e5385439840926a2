#pragma once
// printf-style formatting into fixed wide buffers of the sizes the metadata
// texts are written into. A text that does not fit is cut at a character
// boundary, terminated, and reported as -1 so that callers treat it as "no text"
// instead of ending the process.

#include "platform/text/Format.h"
#include "platform/types/WinTypes.h"

namespace metadata {

template <std::size_t N, class... Args>
int FormatStringN(WCHAR* buffer, const WCHAR* format, const Args&... args)
{
    return text::FormatTo(buffer, N, format, args...);
}

template <class... Args>
int FormatString12(WCHAR* buffer, const WCHAR* format, const Args&... args)
{
    return FormatStringN<12>(buffer, format, args...);
}
template <class... Args>
int FormatString16(WCHAR* buffer, const WCHAR* format, const Args&... args)
{
    return FormatStringN<16>(buffer, format, args...);
}
template <class... Args>
int FormatString20(WCHAR* buffer, const WCHAR* format, const Args&... args)
{
    return FormatStringN<20>(buffer, format, args...);
}
template <class... Args>
int FormatString256(WCHAR* buffer, const WCHAR* format, const Args&... args)
{
    return FormatStringN<256>(buffer, format, args...);
}
template <class... Args>
int FormatString1024(WCHAR* buffer, const WCHAR* format, const Args&... args)
{
    return FormatStringN<1024>(buffer, format, args...);
}

} // namespace metadata
