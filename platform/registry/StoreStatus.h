#pragma once
// Result codes for failed system calls on the store, so that every operation
// reports a missing key, a refused write and a failed write the same way.

#include "platform/types/WinTypes.h"

#include <cerrno>

namespace reg {

// `otherwise` is the code for failures that are none of the common kinds,
// ERROR_CANTWRITE for writes and ERROR_CANTREAD for reads.
inline DWORD StatusFromErrno(int err, DWORD otherwise)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    default:
        return otherwise;
    }
}

} // namespace reg
