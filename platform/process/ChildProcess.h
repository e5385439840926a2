#pragma once
// A program this process started. Each child has a reaper thread that waits
// for its end and collects its status at once, so no ended child lingers as a
// zombie whether or not anyone still holds its handle. The handle is signalled
// when the child has ended; CloseHandle releases it without touching the child.

#include "platform/types/Handle.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <sys/types.h>

namespace proc {

// The exit code of a child that something else in the process reaped first.
inline constexpr DWORD kUnknownExitCode = 0xFFFFFFFFu;

class ChildProcess final : public KernelObject {
public:
    pid_t Id() const noexcept { return m_pid; }

    // True once the child has ended and been reaped; INFINITE waits for ever.
    bool WaitForExit(DWORD timeoutMs);

    // Nothing while the child runs; then the code it passed to exit, or 128 plus
    // the signal number when a signal ended it (143 for SIGTERM, 137 for SIGKILL).
    std::optional<DWORD> ExitCode() const;

    // Asks the child to end with SIGTERM, sends SIGKILL when it has not ended
    // after graceMs, and returns once it has been reaped: ERROR_SUCCESS (also
    // when it had already ended), ERROR_ACCESS_DENIED or ERROR_TIMEOUT.
    DWORD Terminate(DWORD graceMs);

    // Takes charge of a freshly started child: registers it and starts its
    // reaper. The returned object carries the caller's reference; null only
    // when no reaper could be started, and then the child has been killed.
    static ChildProcess* Adopt(pid_t pid);

    // The child with this id while it has not been reaped, with a reference
    // for the caller; null for any other process.
    static ChildProcess* FindUnreaped(pid_t pid);

private:
    explicit ChildProcess(pid_t pid) : m_pid(pid) {}
    ~ChildProcess() override = default;

    void Reap();
    int Signal(int signal);

    const pid_t m_pid;
    mutable std::mutex m_mutex;
    std::condition_variable m_ended;
    std::optional<DWORD> m_exitCode;
};

} // namespace proc
