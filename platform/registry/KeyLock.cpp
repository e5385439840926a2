#include "platform/registry/KeyLock.h"

#include "platform/registry/StoreStatus.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace reg {

namespace {

bool FolderGone(int folderFd)
{
    struct stat st{};
    return fstat(folderFd, &st) != 0 || st.st_nlink == 0;
}

// Whether `lockFd` is still the file linked as the key's lock file. A deleting
// holder unlinks it, and a waiter that then gets the orphan must start again.
bool StillLinked(int folderFd, int lockFd)
{
    struct stat held{}, linked{};
    return fstat(lockFd, &held) == 0 && fstatat(folderFd, KeyLock::kFileName, &linked, AT_SYMLINK_NOFOLLOW) == 0 &&
           held.st_ino == linked.st_ino && held.st_dev == linked.st_dev;
}

int LockExclusive(int fd)
{
    int rc;
    while ((rc = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    return rc;
}

} // namespace

DWORD KeyLock::Acquire(int folderFd, mode_t fileMode, KeyLock& lock)
{
    // A key deleted and re-created under a waiter can send it round more than
    // once; the bound only keeps a broken store from looping for ever.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        UniqueFd fd(openat(folderFd, kFileName, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, fileMode));
        if (!fd.Valid())
            return FolderGone(folderFd) ? ERROR_KEY_DELETED : StatusFromErrno(errno, ERROR_CANTWRITE);
        if (LockExclusive(fd.Get()) != 0)
            return StatusFromErrno(errno, ERROR_LOCK_VIOLATION);
        if (FolderGone(folderFd))
            return ERROR_KEY_DELETED;
        if (StillLinked(folderFd, fd.Get())) {
            lock.m_fd = std::move(fd);
            return ERROR_SUCCESS;
        }
    }
    return ERROR_LOCK_VIOLATION;
}

} // namespace reg
