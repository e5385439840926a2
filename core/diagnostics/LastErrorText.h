#pragma once
// The calling thread's last error as text: for traces, and for the message
// boxes that tell the user why a folder or file operation failed.

#include "platform/text/CString.h"
#include "platform/text/Format.h"
#include "platform/types/WinTypes.h"

namespace ui {
class Wnd;
}

// The text of the last error; returns that error code. The last error itself
// is left as it was.
DWORD GetLastErrorText(CString& text);

// Shows the last error's text in an information box with the given caption;
// returns 1. The last error is left as it was, so a caller can still read it.
int ShowLastErrorMessage(ui::Wnd* owner, const WCHAR* caption);

// Traces the message, " : " and the last error's text.
void TraceLastErrorArgs(const WCHAR* format, const text::FormatArg* args, std::size_t count);

template <class... Args>
int TraceLastError(const WCHAR* format, const Args&... args)
{
    const text::FormatArg packed[] = {text::FormatArg(args)..., text::FormatArg()};
    TraceLastErrorArgs(format, packed, sizeof...(Args));
    return 1;
}
