#pragma once
// An open file behind a HANDLE: its descriptor and what the open may do.

#include "platform/types/Handle.h"

namespace fs {

class FileObject final : public KernelObject {
public:
    FileObject(int fd, bool reads, bool writes) noexcept;

    int Descriptor() const noexcept { return m_fd; }
    bool Reads() const noexcept { return m_reads; }
    bool Writes() const noexcept { return m_writes; }

private:
    ~FileObject() override;

    const int m_fd;
    const bool m_reads;
    const bool m_writes;
};

} // namespace fs
