#include "platform/process/Terminate.h"

#include "platform/process/ChildProcess.h"
#include "platform/process/ProcessQuery.h"
#include "platform/sync/LastError.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <poll.h>
#include <unistd.h>

// glibc 2.36 declares these functions without C linkage.
extern "C" {
#include <sys/pidfd.h>
}

namespace proc {
namespace {

// How long a process may take to vanish after SIGKILL; only a process stuck in
// the kernel (a dead network mount) takes longer.
constexpr DWORD kKillWaitMs = 5000;

// A pidfd becomes readable when its process ends.
bool WaitReadable(int fd, DWORD timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int waitMs = -1;
        if (timeoutMs != INFINITE) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            waitMs = static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
        }
        pollfd p{fd, POLLIN, 0};
        const int rc = poll(&p, 1, waitMs);
        if (rc > 0)
            return true;
        if (rc == 0 || errno != EINTR)
            return false;
    }
}

class PidFd {
public:
    explicit PidFd(pid_t pid) : m_fd(static_cast<int>(pidfd_open(pid, 0))) {}
    ~PidFd()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    PidFd(const PidFd&) = delete;
    PidFd& operator=(const PidFd&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

namespace detail {

DWORD StopEscalating(const std::function<int(int signal)>& sendSignal,
                     const std::function<bool(DWORD timeoutMs)>& waitGone, DWORD graceMs)
{
    const int termError = sendSignal(SIGTERM);
    if (termError == ESRCH) // already ending: only the reaping may be left
        return waitGone(kKillWaitMs) ? ERROR_SUCCESS : ERROR_TIMEOUT;
    if (termError != 0)
        return ErrorFromErrno(termError);
    if (waitGone(graceMs))
        return ERROR_SUCCESS;
    const int killError = sendSignal(SIGKILL);
    if (killError != 0 && killError != ESRCH)
        return ErrorFromErrno(killError);
    return waitGone(kKillWaitMs) ? ERROR_SUCCESS : ERROR_TIMEOUT;
}

} // namespace detail

DWORD Terminate(pid_t pid, DWORD graceMs)
{
    // Process 1 holds the whole system (or container) together; no program
    // of ours ever is it, whoever owns it.
    if (pid <= 1 || pid == getpid())
        return ERROR_INVALID_PARAMETER;
    if (ChildProcess* child = ChildProcess::FindUnreaped(pid)) {
        const DWORD result = child->Terminate(graceMs);
        child->Release();
        return result;
    }
    // Signals go through a pidfd so that they reach this very process even if
    // it ends and its id is reused while we wait.
    const PidFd fd(pid);
    if (fd.Get() < 0)
        return ErrorFromErrno(errno);
    if (!detail::OwnedByCurrentUser(pid))
        return ERROR_ACCESS_DENIED;
    return detail::StopEscalating(
        [&fd](int signal) { return pidfd_send_signal(fd.Get(), signal, nullptr, 0) == 0 ? 0 : errno; },
        [&fd](DWORD ms) { return WaitReadable(fd.Get(), ms); }, graceMs);
}

} // namespace proc
