#pragma once
// Exclusive lock on one key, held while its values file is rewritten, a sub-key
// is made in it or it is deleted. The lock is flock on the key's ".lock" file;
// each holder opens the file itself, so two handles in one process exclude each
// other as two processes do.

#include "platform/registry/UniqueFd.h"
#include "platform/types/WinTypes.h"

#include <sys/types.h>

namespace reg {

class KeyLock {
public:
    // Waits for the lock of the key whose folder is `folderFd`.
    // ERROR_KEY_DELETED when the key was deleted before the lock was had.
    static DWORD Acquire(int folderFd, mode_t fileMode, KeyLock& lock);

    // The lock file's name inside a key folder.
    static constexpr const char* kFileName = ".lock";

private:
    UniqueFd m_fd;
};

} // namespace reg
