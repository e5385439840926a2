#include "platform/xbase/LockFile.h"

#include "platform/xbase/Errors.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <thread>

namespace xb {

namespace {

struct flock Region(std::uint64_t slot, short type) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(slot);
    fl.l_len = 1;
    fl.l_pid = 0;   // required for open-file-description locks
    return fl;
}

short TypeOf(LockKind kind) { return kind == LockKind::Read ? F_RDLCK : F_WRLCK; }

} // namespace

bool LockFile::tryLock(std::uint64_t slot, LockKind kind) const {
    struct flock fl = Region(slot, TypeOf(kind));
    while (::fcntl(fd_, F_OFD_SETLK, &fl) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EACCES)
            return false;
        if (errno == EBADF)
            throw Error(kErrReadOnly, "a file opened read-only cannot take a write lock");
        throw Error(kErrInternal, std::string("lock failed: ") + std::strerror(errno));
    }
    return true;
}

int LockFile::lock(std::uint64_t slot, LockKind kind, int waitMs) const {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    auto pause = std::chrono::microseconds(50);
    while (!tryLock(slot, kind)) {
        if (Clock::now() >= deadline)
            return kLocked;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(20'000));
    }
    return kSuccess;
}

void LockFile::unlock(std::uint64_t slot) const {
    struct flock fl = Region(slot, F_UNLCK);
    while (::fcntl(fd_, F_OFD_SETLK, &fl) != 0 && errno == EINTR) {
    }
}

bool LockFile::heldElsewhere(std::uint64_t slot, LockKind kind) const {
    struct flock fl = Region(slot, TypeOf(kind));
    if (::fcntl(fd_, F_OFD_GETLK, &fl) != 0)
        throw Error(kErrInternal, std::string("lock test failed: ") + std::strerror(errno));
    return fl.l_type != F_UNLCK;
}

} // namespace xb
