#pragma once
// Developers' traces to the debugger output (platform/diag): failure reports,
// timings and the like, never shown to users. Formats are printf-style as the
// text layer reads them, in wide or narrow text; a trace longer than
// kDebugTraceLimit characters is cut there rather than dropped.

#include "platform/text/Format.h"
#include "platform/types/WinTypes.h"

#include <cstddef>

inline constexpr std::size_t kDebugTraceLimit = 4096;

void DebugTraceArgs(const WCHAR* format, const text::FormatArg* args, std::size_t count);
void DebugTraceArgs(const char* format, const text::FormatArg* args, std::size_t count);

template <class Char, class... Args>
void DebugTrace(const Char* format, const Args&... args)
{
    const text::FormatArg packed[] = {text::FormatArg(args)..., text::FormatArg()};
    DebugTraceArgs(format, packed, sizeof...(Args));
}

// Worker threads name themselves with this at their start. Debuggers learn
// thread names from the named-thread library, which sets them when it starts
// a thread, so there is nothing left to do here.
inline void SetDebuggerThreadName(const char* /*name*/, DWORD /*threadId*/ = static_cast<DWORD>(-1)) {}
