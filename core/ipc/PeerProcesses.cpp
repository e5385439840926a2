#include "core/ipc/PeerProcesses.h"

#include "platform/fs/FileTime.h"
#include "platform/process/ProcessQuery.h"
#include "platform/process/Spawn.h"
#include "platform/process/Terminate.h"

namespace {

constexpr ULONGLONG kTicksPerMinute = 600'000'000ull;

ULONGLONG Ticks(const SYSTEMTIME& t)
{
    FILETIME ft{};
    SystemTimeToFileTime(&t, &ft);
    return (ULONGLONG(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

} // namespace

DWORD FindProcessByExeName(const WCHAR* exeName)
{
    if (exeName == nullptr || exeName[0] == u'\0')
        return 0;
    const auto pids = proc::FindByExeName(exeName);
    return pids.empty() ? 0 : static_cast<DWORD>(pids.front());
}

bool TerminateProcessByExeName(const WCHAR* exeName, DWORD graceMs)
{
    const DWORD pid = FindProcessByExeName(exeName);
    return pid != 0 && proc::Terminate(static_cast<pid_t>(pid), graceMs) == ERROR_SUCCESS;
}

bool StartPeerProgram(const WCHAR* exeName, const std::vector<std::u16string>& args)
{
    if (exeName == nullptr || exeName[0] == u'\0')
        return false;
    proc::ChildProcess* child = nullptr;
    if (proc::Spawn(exeName, args, &child) != ERROR_SUCCESS)
        return false;
    CloseHandle(child);
    return true;
}

bool IsWithinMinutes(WORD minutes, const SYSTEMTIME& start, const SYSTEMTIME& now)
{
    if (start.wYear == 0)
        return true;
    return Ticks(now) <= Ticks(start) + minutes * kTicksPerMinute;
}
