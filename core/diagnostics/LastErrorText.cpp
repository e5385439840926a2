#include "core/diagnostics/LastErrorText.h"

#include "core/diagnostics/DebugTrace.h"
#include "platform/sync/LastError.h"
#include "platform/ui/dlg/MessageBox.h"

#include <string>

DWORD GetLastErrorText(CString& text)
{
    const DWORD error = GetLastError();
    text = FormatErrorText(error);
    return error;
}

int ShowLastErrorMessage(ui::Wnd* owner, const WCHAR* caption)
{
    const DWORD error = GetLastError();
    ui::MessageBox(owner, FormatErrorText(error), caption ? caption : u"", ui::MB_ICONINFORMATION);
    SetLastError(error);
    return 1;
}

void TraceLastErrorArgs(const WCHAR* format, const text::FormatArg* args, std::size_t count)
{
    const DWORD error = GetLastError();
    std::u16string message(kDebugTraceLimit + 1, u'\0');
    text::FormatToArgs(message.data(), message.size(), format ? format : u"", args, count);
    message.resize(std::char_traits<WCHAR>::length(message.c_str()));
    DebugTrace(u"%s : %s", message, FormatErrorText(error));
    SetLastError(error);
}
