#pragma once
// Ending another process of this user: SIGTERM first so that it can close its
// files and say goodbye to its peers, SIGKILL when it has not ended in time.

#include "platform/types/WinTypes.h"

#include <functional>
#include <sys/types.h>

namespace proc {

// Ends the process and returns once it is gone (a child of ours also reaped):
// ERROR_SUCCESS; ERROR_NOT_FOUND when no such process runs;
// ERROR_INVALID_PARAMETER for ids that do not name one other process of ours (0
// or negative ones would signal whole process groups, our own id would end the
// caller, and 1 is the system's init); ERROR_ACCESS_DENIED for another user's process; ERROR_TIMEOUT
// when even SIGKILL has not ended it within a few seconds.
DWORD Terminate(pid_t pid, DWORD graceMs);

namespace detail {

// The shared escalation: sendSignal returns 0 or an errno value (ESRCH when the
// process has already ended), waitGone reports whether the process ended
// within the given milliseconds.
DWORD StopEscalating(const std::function<int(int signal)>& sendSignal,
                     const std::function<bool(DWORD timeoutMs)>& waitGone, DWORD graceMs);

} // namespace detail
} // namespace proc
