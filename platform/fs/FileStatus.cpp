#include "platform/fs/FileStatus.h"

#include "platform/fs/FileAttributes.h"
#include "platform/fs/FileTime.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace fs {
namespace {

FILETIME ToFileTime(const struct statx_timestamp& t)
{
    return FileTimeFromTimespec(timespec{static_cast<time_t>(t.tv_sec), static_cast<long>(t.tv_nsec)});
}

int Query(int dirFd, const char* path, int flags, FileStatus& status)
{
    struct statx sx {};
    if (::statx(dirFd, path, flags, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return errno;
    status.mode = sx.stx_mode;
    status.size = sx.stx_size;
    status.lastAccess = ToFileTime(sx.stx_atime);
    status.lastWrite = ToFileTime(sx.stx_mtime);
    // Not every file system records a birth time; the last write is the
    // nearest stand-in that sorts and compares sensibly.
    status.creation = (sx.stx_mask & STATX_BTIME) ? ToFileTime(sx.stx_btime) : status.lastWrite;
    status.danglingLink = false;
    return 0;
}

} // namespace

int StatPath(int dirFd, const std::string& path, FileStatus& status)
{
    const int error = Query(dirFd, path.c_str(), 0, status);
    if (error != ENOENT)
        return error;
    if (Query(dirFd, path.c_str(), AT_SYMLINK_NOFOLLOW, status) != 0)
        return error;
    status.danglingLink = true;
    return 0;
}

int StatDescriptor(int fd, FileStatus& status)
{
    return Query(fd, "", AT_EMPTY_PATH, status);
}

bool IsDirectory(const FileStatus& status) noexcept
{
    return S_ISDIR(status.mode) && !status.danglingLink;
}

bool IsReadOnly(mode_t mode) noexcept
{
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

DWORD AttributesOf(const FileStatus& status, std::string_view name) noexcept
{
    DWORD attributes = 0;
    if (IsDirectory(status))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    else if (status.danglingLink)
        attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    else if (IsReadOnly(status.mode))
        attributes |= FILE_ATTRIBUTE_READONLY;
    if (name.size() > 0 && name.front() == '.' && name != "." && name != "..")
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

} // namespace fs
