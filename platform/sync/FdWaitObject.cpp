#include "platform/sync/FdWaitObject.h"

#include "platform/sync/LastError.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

WaitableObject::Claim FdWaitObject::TryClaim(CurrentThread&)
{
    pollfd probe{m_fd, POLLIN, 0};
    int ready;
    do {
        ready = poll(&probe, 1, 0);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0) {
        SetLastErrorFromErrno(errno);
        return Claim::Failed;
    }
    if (probe.revents & POLLNVAL) {
        SetLastError(ERROR_INVALID_HANDLE);
        return Claim::Failed;
    }
    return ready > 0 ? Claim::Taken : Claim::NotReady;
}

FdWaitObject::~FdWaitObject()
{
    close(m_fd);
}

HANDLE CreateFdWaitObject(int fd)
{
    if (fd < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return new FdWaitObject(fd);
}
