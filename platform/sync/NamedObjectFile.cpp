#include "platform/sync/NamedObjectFile.h"

#include "platform/sync/RuntimeFolder.h"
#include "platform/text/Utf.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kMaxFileName = 255;

// Names are free text ("Local\Something", any language); the file name keeps
// letters, digits, '.', '_' and '-' and writes every other byte as %XX, so no
// name can reach outside the folder.
std::string FileNameFor(std::string_view kind, const WCHAR* name)
{
    std::string fileName(kind);
    fileName += '-';
    for (const unsigned char c : text::ToUtf8(name)) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
            || c == '_' || c == '-';
        if (plain) {
            fileName += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            fileName += escaped;
        }
    }
    return fileName;
}

struct flock ByteRange(short type, off_t byte)
{
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = byte;
    range.l_len = 1;
    return range;
}

int ByteLock(int fd, short type, off_t byte, int command)
{
    struct flock range = ByteRange(type, byte);
    int result;
    do {
        result = fcntl(fd, command, &range);
    } while (result != 0 && errno == EINTR);
    return result;
}

bool IsOwnRegularFile(int fd)
{
    struct stat info {};
    return fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid();
}

int OpenInFolder(const std::string& fileName, bool create)
{
    const int folder = OpenRuntimeFolder();
    if (folder < 0)
        return -1;
    const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0);
    const int fd = openat(folder, fileName.c_str(), flags, S_IRUSR | S_IWUSR);
    const int openError = errno;
    close(folder);
    if (fd < 0) {
        SetLastErrorFromErrno(openError);
        return -1;
    }
    if (!IsOwnRegularFile(fd)) {
        close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return -1;
    }
    return fd;
}

} // namespace

NamedObjectFile::Opened NamedObjectFile::Open(std::string_view kind, const WCHAR* name, bool create)
{
    const std::string fileName = FileNameFor(kind, name);
    if (fileName.size() > kMaxFileName) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return {};
    }
    const int fd = OpenInFolder(fileName, create);
    if (fd < 0)
        return {};
    Opened opened{std::unique_ptr<NamedObjectFile>(new NamedObjectFile(fd)), false};
    if (!opened.file->Lock(kGuardByte))
        return {};
    opened.existed = opened.file->OthersHaveItOpen();
    if (!create && !opened.existed) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return {};
    }
    return opened;
}

NamedObjectFile::~NamedObjectFile()
{
    close(m_fd);
}

bool NamedObjectFile::OthersHaveItOpen() const
{
    // Only locks of other open file descriptions are reported, which is every
    // other handle, in this process or another.
    struct flock probe = ByteRange(F_WRLCK, kPresenceByte);
    return fcntl(m_fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

void NamedObjectFile::Publish()
{
    ByteLock(m_fd, F_RDLCK, kPresenceByte, F_OFD_SETLKW);
    Unlock(kGuardByte);
}

bool NamedObjectFile::TryLock(off_t byte)
{
    return ByteLock(m_fd, F_WRLCK, byte, F_OFD_SETLK) == 0;
}

bool NamedObjectFile::Lock(off_t byte)
{
    if (ByteLock(m_fd, F_WRLCK, byte, F_OFD_SETLKW) == 0)
        return true;
    SetLastErrorFromErrno(errno);
    return false;
}

void NamedObjectFile::Unlock(off_t byte)
{
    ByteLock(m_fd, F_UNLCK, byte, F_OFD_SETLK);
}

bool NamedObjectFile::Read(void* data, std::size_t size) const
{
    return pread(m_fd, data, size, kRecordOffset) == static_cast<ssize_t>(size);
}

bool NamedObjectFile::Write(const void* data, std::size_t size)
{
    const ssize_t written = pwrite(m_fd, data, size, kRecordOffset);
    if (written == static_cast<ssize_t>(size))
        return true;
    SetLastErrorFromErrno(written < 0 ? errno : ENOSPC);
    return false;
}
