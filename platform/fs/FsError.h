#pragma once
// How this layer reports a failure: it sets the calling thread's last error
// (owned by the sync layer) to the code that callers of the other platform
// test for, and returns the call's failure value.

#include "platform/types/WinTypes.h"

#include <string>

namespace fs {

// Sets the last error and returns FALSE, for the BOOL-shaped calls.
BOOL Fail(DWORD error) noexcept;

// Sets the last error from errno. A missing entry is reported as a missing file
// when its folder exists and as a missing folder otherwise, because callers
// tell the two apart; whenExisting is the code for an entry that exists.
void ReportErrno(int error, const std::string& path, DWORD whenExisting = ERROR_FILE_EXISTS);

} // namespace fs
