#pragma once
// Questions about processes: where our own program file lives (the programs
// start each other from that folder), which processes of this user run a given
// program from there, and whether a process still runs.

#include "platform/types/WinTypes.h"

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace proc {

// Full path of the running program file and the folder that holds it (without
// a trailing separator, except for "/"). Empty when /proc cannot tell.
const std::u16string& ExecutablePath();
std::u16string ExecutableFolder();

// Processes of the current user that run the program file `exeName` from our
// own program folder, the name compared without regard to case and with a
// trailing ".exe" ignored on either side, so "Melvish.exe" finds a program file
// "melvish". A program of that name in any other folder is not ours and is
// never listed. Lowest id first; processes that have already ended (zombies)
// are not listed.
std::vector<pid_t> FindByExeName(std::u16string_view exeName);

// True while the process exists and has not ended; a zombie waiting to be
// reaped no longer runs.
bool IsRunning(pid_t pid);

namespace detail {
// The program file's path and folder as the file system spells them, for
// spawning.
const std::string& ExecutablePathNative();
std::string ExecutableFolderNative();
bool OwnedByCurrentUser(pid_t pid);
} // namespace detail

} // namespace proc
