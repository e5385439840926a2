#pragma once
// The event log: reports that an administrator should see even when nobody
// watches the program, such as an exception that ended a worker thread. They go
// to syslog under the source name the caller gives ("ThreadLib"); tests put a
// recording sink in its place.

#include "platform/types/WinTypes.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace diag {

enum class EventType : WORD {
    Error = 1,
    Warning = 2,
    Information = 4,
};

class EventLogSink {
public:
    virtual ~EventLogSink() = default;
    virtual void Report(EventType type, std::u16string_view source, std::u16string_view text) = 0;
};

class SyslogSink final : public EventLogSink {
public:
    // echoToStderr also prints each report on standard error, for runs from a
    // terminal and for machines without a syslog daemon.
    explicit SyslogSink(bool echoToStderr = false) : m_echoToStderr(echoToStderr) {}
    void Report(EventType type, std::u16string_view source, std::u16string_view text) override;

private:
    bool m_echoToStderr;
};

struct EventRecord {
    EventType type;
    std::u16string source;
    std::u16string text;
    friend bool operator==(const EventRecord&, const EventRecord&) = default;
};

class RecordingEventLogSink final : public EventLogSink {
public:
    void Report(EventType type, std::u16string_view source, std::u16string_view text) override;
    std::vector<EventRecord> Events() const;

private:
    mutable std::mutex m_mutex;
    std::vector<EventRecord> m_events;
};

// Reports through the current sink, which is syslog until someone replaces it.
void ReportEvent(EventType type, std::u16string_view source, std::u16string_view text);

// Installs a sink for the whole process and returns the one it replaces; a null
// sink discards reports.
std::shared_ptr<EventLogSink> SetEventLogSink(std::shared_ptr<EventLogSink> sink);

} // namespace diag
