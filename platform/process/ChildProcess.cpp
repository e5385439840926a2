#include "platform/process/ChildProcess.h"

#include "platform/process/Terminate.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unordered_map>

namespace proc {
namespace {

// Children that have not been reaped, by id. An entry leaves the table in the
// same step as its child is reaped, so while an id is listed it cannot have
// been handed to another process. Never destroyed: reapers may still run while
// the process exits.
struct ChildTable {
    std::mutex mutex;
    std::unordered_map<pid_t, ChildProcess*> children;
};

ChildTable& Table()
{
    static auto* table = new ChildTable;
    return *table;
}

DWORD ExitCodeFromStatus(int status)
{
    if (WIFEXITED(status))
        return static_cast<DWORD>(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return 128u + static_cast<DWORD>(WTERMSIG(status));
    return kUnknownExitCode;
}

} // namespace

bool ChildProcess::WaitForExit(DWORD timeoutMs)
{
    std::unique_lock lock(m_mutex);
    const auto ended = [this] { return m_exitCode.has_value(); };
    if (timeoutMs == INFINITE) {
        m_ended.wait(lock, ended);
        return true;
    }
    return m_ended.wait_for(lock, std::chrono::milliseconds(timeoutMs), ended);
}

std::optional<DWORD> ChildProcess::ExitCode() const
{
    std::lock_guard lock(m_mutex);
    return m_exitCode;
}

DWORD ChildProcess::Terminate(DWORD graceMs)
{
    return detail::StopEscalating([this](int signal) { return Signal(signal); },
                                  [this](DWORD ms) { return WaitForExit(ms); }, graceMs);
}

// Signalling under the lock that the reaper takes to reap guarantees that the
// id still belongs to our child: an unreaped child keeps its id.
int ChildProcess::Signal(int signal)
{
    std::lock_guard lock(m_mutex);
    if (m_exitCode)
        return ESRCH;
    return ::kill(m_pid, signal) == 0 ? 0 : errno;
}

void ChildProcess::Reap()
{
    // Wait without reaping, so that the id stays ours until the table and the
    // object are updated together below.
    siginfo_t info{};
    int rc;
    while ((rc = waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOWAIT)) < 0 && errno == EINTR) {
    }
    {
        ChildTable& table = Table();
        std::lock_guard tableLock(table.mutex);
        std::lock_guard lock(m_mutex);
        int status = 0;
        pid_t reaped;
        while ((reaped = waitpid(m_pid, &status, 0)) < 0 && errno == EINTR) {
        }
        m_exitCode = (rc == 0 && reaped == m_pid) ? ExitCodeFromStatus(status) : kUnknownExitCode;
        const auto it = table.children.find(m_pid);
        if (it != table.children.end() && it->second == this)
            table.children.erase(it);
    }
    m_ended.notify_all();
    Release();
}

ChildProcess* ChildProcess::Adopt(pid_t pid)
{
    auto* child = new ChildProcess(pid);
    {
        std::lock_guard lock(Table().mutex);
        Table().children[pid] = child;
    }
    child->AddRef(); // the reaper's reference
    try {
        std::thread([child] { child->Reap(); }).detach();
    } catch (const std::system_error&) {
        // Without a reaper the child would stay a zombie for good.
        ::kill(pid, SIGKILL);
        child->Reap();
        child->Release();
        return nullptr;
    }
    return child;
}

ChildProcess* ChildProcess::FindUnreaped(pid_t pid)
{
    ChildTable& table = Table();
    std::lock_guard lock(table.mutex);
    const auto it = table.children.find(pid);
    if (it == table.children.end())
        return nullptr;
    it->second->AddRef();
    return it->second;
}

} // namespace proc
