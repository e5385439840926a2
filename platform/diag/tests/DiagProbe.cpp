// A second process for the diagnostics tests: what it writes to standard error
// shows what the default sinks of a fresh process do.
//   platform_diag_probe trace                  two traces through the default trace sink
//   platform_diag_probe syslog SOURCE TEXT     one error event through an echoing syslog sink

#include "platform/diag/DebugOutput.h"
#include "platform/diag/EventLog.h"
#include "platform/text/Utf.h"

#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "trace") == 0) {
        OutputDebugStringA("narrow trace\n");
        OutputDebugStringW(u"wide trace \u00e9\n");
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "syslog") == 0) {
        diag::SetEventLogSink(std::make_shared<diag::SyslogSink>(true));
        diag::ReportEvent(diag::EventType::Error, text::ToUtf16(argv[2]), text::ToUtf16(argv[3]));
        return 0;
    }
    return 2;
}
