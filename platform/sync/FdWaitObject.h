#pragma once
// A waitable object over a Linux descriptor (inotify, eventfd, pipe, socket):
// signalled while the descriptor is readable, or has hung up or failed, so
// that a wait returns and the owner finds out by reading. Waiting does not
// read or reset anything: the owner drains the descriptor. Layers whose
// notifications come through a descriptor derive their handles from it.

#include "platform/sync/WaitableObject.h"

class FdWaitObject : public WaitableObject {
public:
    // Takes ownership of fd; it is closed with the last reference.
    explicit FdWaitObject(int fd) noexcept : m_fd(fd) {}

    int Fd() const noexcept { return m_fd; }

    Claim TryClaim(CurrentThread& self) override;
    int SignalFd() const noexcept override { return m_fd; }

protected:
    ~FdWaitObject() override;

private:
    const int m_fd;
};

// A handle over fd (owned from now on). Null with ERROR_INVALID_HANDLE for a
// negative fd.
HANDLE CreateFdWaitObject(int fd);
