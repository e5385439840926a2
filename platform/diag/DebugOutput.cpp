#include "platform/diag/DebugOutput.h"

#include "platform/diag/SinkSlot.h"
#include "platform/text/Utf.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace diag {
namespace {

std::shared_ptr<TraceSink> DefaultSink()
{
    const char* setting = std::getenv("KORVANE_TRACE");
    if (setting != nullptr && std::strcmp(setting, "0") == 0)
        return nullptr;
    return std::make_shared<StderrTraceSink>();
}

// Never destroyed: threads that were abandoned at shut-down may still trace.
SinkSlot<TraceSink>& Slot()
{
    static auto* slot = new SinkSlot<TraceSink>(DefaultSink());
    return *slot;
}

} // namespace

void StderrTraceSink::Write(std::string_view text)
{
    // One write call per trace keeps the lines of several threads whole.
    while (!text.empty()) {
        const ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // nowhere to write: traces are for developers and may be lost
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

void RecordingTraceSink::Write(std::string_view text)
{
    std::lock_guard lock(m_mutex);
    m_traces.emplace_back(text);
}

std::vector<std::string> RecordingTraceSink::Traces() const
{
    std::lock_guard lock(m_mutex);
    return m_traces;
}

std::shared_ptr<TraceSink> SetTraceSink(std::shared_ptr<TraceSink> sink)
{
    return Slot().Exchange(std::move(sink));
}

} // namespace diag

// Both look at the sink first so that switched-off traces cost no conversion.
void OutputDebugStringW(LPCWSTR text)
{
    if (text == nullptr)
        return;
    if (const auto sink = diag::Slot().Get())
        sink->Write(text::ToUtf8(std::u16string_view(text, text::WideLength(text))));
}

void OutputDebugStringA(LPCSTR text)
{
    if (text == nullptr)
        return;
    if (const auto sink = diag::Slot().Get())
        sink->Write(text);
}
