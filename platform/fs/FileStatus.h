#pragma once
// What the kernel reports about one file, in the shape the attribute, search
// and handle calls hand out.

#include "platform/types/WinTypes.h"

#include <string>
#include <string_view>
#include <sys/types.h>

namespace fs {

struct FileStatus {
    mode_t mode = 0;
    ULONGLONG size = 0;
    FILETIME creation;
    FILETIME lastAccess;
    FILETIME lastWrite;
    bool danglingLink = false;
};

// Status of path (relative paths against dirFd, AT_FDCWD for the current
// folder), following symbolic links; a link whose target is missing is
// reported as itself with danglingLink set. On failure returns errno.
int StatPath(int dirFd, const std::string& path, FileStatus& status);

// Status of an open descriptor; on failure returns errno.
int StatDescriptor(int fd, FileStatus& status);

bool IsDirectory(const FileStatus& status) noexcept;

// Read-only means that nobody may write: no write permission bit is set.
bool IsReadOnly(mode_t mode) noexcept;

// Attribute bits of a file with the given name: DIRECTORY from the type,
// READONLY from the write permission bits (files only: a folder without write
// bits would refuse new files, which the other platform's read-only folder does
// not), HIDDEN for a name with a leading dot, NORMAL when nothing else applies.
DWORD AttributesOf(const FileStatus& status, std::string_view name) noexcept;

} // namespace fs
