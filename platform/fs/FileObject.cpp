#include "platform/fs/FileObject.h"

#include <unistd.h>

namespace fs {

FileObject::FileObject(int fd, bool reads, bool writes) noexcept
    : m_fd(fd), m_reads(reads), m_writes(writes)
{
}

FileObject::~FileObject()
{
    ::close(m_fd);
}

} // namespace fs
