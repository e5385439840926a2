#pragma once
// Starting another program with an argument vector. No shell ever sees the
// arguments, so spaces, quotes and shell characters arrive as they were given.

#include "platform/process/ChildProcess.h"

#include <string>
#include <string_view>
#include <vector>

namespace proc {

// Starts `program`: an absolute path as it stands, any other name inside our
// own program folder (never searched along PATH; ".." may not leave the
// folder). The child gets `args` after its own path, our environment, no file
// descriptors beyond standard input, output and error, default signal
// handling and a session of its own (signals for our terminal or process group
// do not reach it). On success *child (when not null) receives a handle to it; the
// child is reaped either way.
// Errors: ERROR_INVALID_PARAMETER for an empty program, a NUL character or
// malformed UTF-16 in the program or an argument; ERROR_BAD_PATHNAME for a
// relative name with ".."; ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND,
// ERROR_ACCESS_DENIED (not executable, or a folder), ERROR_BAD_EXE_FORMAT,
// ERROR_FILENAME_EXCED_RANGE (arguments too long) and
// ERROR_NOT_ENOUGH_MEMORY from the system.
DWORD Spawn(std::u16string_view program, const std::vector<std::u16string>& args, ChildProcess** child);

} // namespace proc
