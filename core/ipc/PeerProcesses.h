#pragma once
// Finding, starting and ending the other programs of the system. Only
// processes of the current user are ever found or ended; programs are started
// from our own program folder with an argument vector, never through a shell.

#include "platform/types/WinTypes.h"

#include <string>
#include <vector>

// The process id of the first (lowest-numbered) process of this user running
// the program `exeName` (case-insensitive, ".exe" ignored); 0 when none.
DWORD FindProcessByExeName(const WCHAR* exeName);

// Asks that process to end (SIGTERM), kills it when it has not ended after
// `graceMs`; true once it is gone. False when none runs or it cannot be ended.
bool TerminateProcessByExeName(const WCHAR* exeName, DWORD graceMs);

// Starts the program `exeName` from our own folder with `args`; true when it started.
bool StartPeerProgram(const WCHAR* exeName, const std::vector<std::u16string>& args);

// True when `start` is unset (year 0) or `now` is not later than `start` plus
// `minutes`.
bool IsWithinMinutes(WORD minutes, const SYSTEMTIME& start, const SYSTEMTIME& now);
