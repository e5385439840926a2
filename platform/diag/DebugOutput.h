#pragma once
// Debugger output: developers' traces (timings, failed allocations, plug-in
// loading). They go to standard error unless KORVANE_TRACE=0 is set when the
// process first traces; tests put a recording sink in their place.

#include "platform/types/WinTypes.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace diag {

class TraceSink {
public:
    virtual ~TraceSink() = default;
    // One trace as the caller wrote it (UTF-8), line ends included.
    virtual void Write(std::string_view text) = 0;
};

class StderrTraceSink final : public TraceSink {
public:
    void Write(std::string_view text) override;
};

class RecordingTraceSink final : public TraceSink {
public:
    void Write(std::string_view text) override;
    std::vector<std::string> Traces() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_traces;
};

// Installs a sink for the whole process and returns the one it replaces; a null
// sink turns tracing off.
std::shared_ptr<TraceSink> SetTraceSink(std::shared_ptr<TraceSink> sink);

} // namespace diag

// A null text writes nothing.
void OutputDebugStringW(LPCWSTR text);
void OutputDebugStringA(LPCSTR text);
