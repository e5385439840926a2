#include "platform/diag/EventLog.h"

#include "platform/diag/SinkSlot.h"
#include "platform/text/Utf.h"

#include <syslog.h>

namespace diag {
namespace {

int Priority(EventType type)
{
    switch (type) {
    case EventType::Error: return LOG_ERR;
    case EventType::Warning: return LOG_WARNING;
    case EventType::Information: return LOG_INFO;
    }
    return LOG_NOTICE;
}

// Never destroyed: threads that were abandoned at shut-down may still report.
SinkSlot<EventLogSink>& Slot()
{
    static auto* slot = new SinkSlot<EventLogSink>(std::make_shared<SyslogSink>());
    return *slot;
}

} // namespace

void SyslogSink::Report(EventType type, std::u16string_view source, std::u16string_view text)
{
    // openlog keeps the ident pointer and is process-wide, so one report at a
    // time owns it; closelog drops the pointer before the string goes away.
    static std::mutex syslogMutex;
    const std::string ident = text::ToUtf8(source);
    const std::string message = text::ToUtf8(text);
    std::lock_guard lock(syslogMutex);
    openlog(ident.c_str(), LOG_PID | (m_echoToStderr ? LOG_PERROR : 0), LOG_USER);
    syslog(Priority(type), "%s", message.c_str());
    closelog();
}

void RecordingEventLogSink::Report(EventType type, std::u16string_view source, std::u16string_view text)
{
    std::lock_guard lock(m_mutex);
    m_events.push_back({type, std::u16string(source), std::u16string(text)});
}

std::vector<EventRecord> RecordingEventLogSink::Events() const
{
    std::lock_guard lock(m_mutex);
    return m_events;
}

void ReportEvent(EventType type, std::u16string_view source, std::u16string_view text)
{
    if (const auto sink = Slot().Get())
        sink->Report(type, source, text);
}

std::shared_ptr<EventLogSink> SetEventLogSink(std::shared_ptr<EventLogSink> sink)
{
    return Slot().Exchange(std::move(sink));
}

} // namespace diag
