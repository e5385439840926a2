#include "platform/fs/FileHandle.h"

#include "platform/fs/FileObject.h"
#include "platform/fs/FileStatus.h"
#include "platform/fs/FileTime.h"
#include "platform/fs/FsError.h"
#include "platform/fs/MappedFiles.h"
#include "platform/fs/PathText.h"
#include "platform/fs/ShareMode.h"
#include "platform/sync/LastError.h"
#include "platform/sync/WaitableObject.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr DWORD kShareBits = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kAttributeBits = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                 FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_TEMPORARY |
                                 FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
// A create-or-open that loses a race against a delete tries again this often.
constexpr int kCreateRaceRetries = 8;

struct OpenRequest {
    std::string path;
    bool reads = false;
    bool writes = false; // what the caller may do through the handle
    bool truncates = false;
    DWORD share = 0;
    DWORD disposition = 0;
    DWORD attributes = 0;
};

bool OpensForWriting(const OpenRequest& request)
{
    return request.writes || request.truncates;
}

// O_NONBLOCK keeps a pipe from blocking the open; it is cleared once the file
// is known to be regular. A writer opens for reading too when it may, so that
// its sharing can be recorded (the claims are read locks, which need a readable
// descriptor) and the file mapped; a file we may only write takes no part in
// sharing.
int OpenDescriptor(const OpenRequest& request, int createFlags)
{
    const char* path = request.path.c_str();
    const int base = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | createFlags;
    if (OpensForWriting(request)) {
        const int fd = ::open(path, base | O_RDWR, 0666);
        if (fd >= 0 || errno != EACCES || request.reads)
            return fd;
        return ::open(path, base | O_WRONLY, 0666);
    }
    const int fd = ::open(path, base | O_RDONLY, 0666);
    if (fd >= 0 || errno != EACCES || request.reads || (createFlags & O_EXCL))
        return fd;
    // An open that only asks about the file needs no permission to read it.
    return ::open(path, O_PATH | O_CLOEXEC);
}

int OpenByDisposition(const OpenRequest& request, bool& created)
{
    created = false;
    switch (request.disposition) {
    case CREATE_NEW:
        created = true;
        return OpenDescriptor(request, O_CREAT | O_EXCL);
    case CREATE_ALWAYS:
    case OPEN_ALWAYS:
        for (int attempt = 0; attempt < kCreateRaceRetries; ++attempt) {
            int fd = OpenDescriptor(request, O_CREAT | O_EXCL);
            if (fd >= 0) {
                created = true;
                return fd;
            }
            if (errno != EEXIST)
                return fd;
            fd = OpenDescriptor(request, 0);
            if (fd >= 0 || errno != ENOENT)
                return fd;
        }
        return -1;
    default:
        return OpenDescriptor(request, 0);
    }
}

HANDLE FailHandle(DWORD error)
{
    fs::Fail(error);
    return INVALID_HANDLE_VALUE;
}

// Checks a freshly opened descriptor and completes the request on it; returns
// 0 or the error to report.
DWORD Complete(const OpenRequest& request, int fd, bool created)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return ErrorFromErrno(errno);
    if (!S_ISREG(st.st_mode))
        return ERROR_ACCESS_DENIED;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (OpensForWriting(request) && !created && fs::IsReadOnly(st.st_mode))
        return ERROR_ACCESS_DENIED;
    if (const DWORD refusal = fs::share::Claim(fd, request.reads, OpensForWriting(request), request.share))
        return refusal;
    if (request.truncates && !created) {
        if (fs::mapped::Contains(st.st_dev, st.st_ino))
            return ERROR_USER_MAPPED_FILE;
        if (::ftruncate(fd, 0) != 0)
            return ErrorFromErrno(errno);
    }
    const bool replaced = created || request.disposition == CREATE_ALWAYS;
    if (replaced && (request.attributes & FILE_ATTRIBUTE_READONLY))
        ::fchmod(fd, st.st_mode & 07555);
    return ERROR_SUCCESS;
}

template <typename Transfer>
BOOL TransferAll(fs::FileObject* file, DWORD size, LPDWORD done, Transfer transfer)
{
    DWORD total = 0;
    while (total < size) {
        const ssize_t n = transfer(file->Descriptor(), total, size - total);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            if (done)
                *done = total;
            SetLastErrorFromErrno(error);
            return FALSE;
        }
        if (n == 0)
            break;
        total += static_cast<DWORD>(n);
    }
    if (done)
        *done = total;
    return TRUE;
}

timespec TimeOrOmit(const FILETIME* time)
{
    constexpr ULONGLONG kKeepUnchanged = 0xFFFFFFFFFFFFFFFFull;
    if (time == nullptr || fs::FileTimeToQuad(*time) == 0 || fs::FileTimeToQuad(*time) == kKeepUnchanged)
        return timespec{0, UTIME_OMIT};
    return fs::TimespecFromFileTime(*time);
}

} // namespace

HANDLE CreateFileW(LPCWSTR fileName, DWORD access, DWORD share, void* /*security*/, DWORD disposition,
                   DWORD flagsAndAttributes, HANDLE /*templateFile*/)
{
    OpenRequest request;
    request.reads = (access & (GENERIC_READ | GENERIC_ALL)) != 0;
    request.writes = (access & (GENERIC_WRITE | GENERIC_ALL)) != 0;
    request.truncates = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
    request.share = share;
    request.disposition = disposition;
    request.attributes = flagsAndAttributes;
    if ((share & ~kShareBits) || (flagsAndAttributes & ~kAttributeBits) || disposition < CREATE_NEW ||
        disposition > TRUNCATE_EXISTING || (disposition == TRUNCATE_EXISTING && !request.writes))
        return FailHandle(ERROR_INVALID_PARAMETER);
    auto path = fs::NativePath(fileName);
    if (!path)
        return INVALID_HANDLE_VALUE;
    request.path = std::move(*path);

    bool created = false;
    const int fd = OpenByDisposition(request, created);
    if (fd < 0) {
        fs::ReportErrno(errno, request.path);
        return INVALID_HANDLE_VALUE;
    }
    if (const DWORD error = Complete(request, fd, created)) {
        ::close(fd);
        return FailHandle(error);
    }
    const bool existed = !created && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS);
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return new fs::FileObject(fd, request.reads, request.writes);
}

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD toRead, LPDWORD read, OVERLAPPED* overlapped)
{
    fs::FileObject* file = HandleAs<fs::FileObject>(handle);
    if (file == nullptr)
        return FALSE;
    if (overlapped != nullptr || (buffer == nullptr && toRead != 0))
        return fs::Fail(ERROR_INVALID_PARAMETER);
    if (!file->Reads())
        return fs::Fail(ERROR_ACCESS_DENIED);
    auto* bytes = static_cast<char*>(buffer);
    return TransferAll(file, toRead, read, [bytes](int fd, DWORD offset, DWORD count) {
        return ::read(fd, bytes + offset, count);
    });
}

BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD toWrite, LPDWORD written, OVERLAPPED* overlapped)
{
    fs::FileObject* file = HandleAs<fs::FileObject>(handle);
    if (file == nullptr)
        return FALSE;
    if (overlapped != nullptr || (buffer == nullptr && toWrite != 0))
        return fs::Fail(ERROR_INVALID_PARAMETER);
    if (!file->Writes())
        return fs::Fail(ERROR_ACCESS_DENIED);
    const auto* bytes = static_cast<const char*>(buffer);
    return TransferAll(file, toWrite, written, [bytes](int fd, DWORD offset, DWORD count) {
        return ::write(fd, bytes + offset, count);
    });
}

BOOL SetFilePointerEx(HANDLE handle, LARGE_INTEGER distance, PLARGE_INTEGER newPosition, DWORD moveMethod)
{
    fs::FileObject* file = HandleAs<fs::FileObject>(handle);
    if (file == nullptr)
        return FALSE;
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (moveMethod > FILE_END)
        return fs::Fail(ERROR_INVALID_PARAMETER);
    const off_t position = ::lseek(file->Descriptor(), distance.QuadPart, kWhence[moveMethod]);
    if (position < 0)
        return fs::Fail(errno == EINVAL ? ERROR_NEGATIVE_SEEK : ErrorFromErrno(errno));
    if (newPosition)
        newPosition->QuadPart = position;
    return TRUE;
}

BOOL GetFileSizeEx(HANDLE handle, PLARGE_INTEGER size)
{
    fs::FileObject* file = HandleAs<fs::FileObject>(handle);
    if (file == nullptr)
        return FALSE;
    if (size == nullptr)
        return fs::Fail(ERROR_INVALID_PARAMETER);
    struct stat st {};
    if (::fstat(file->Descriptor(), &st) != 0)
        return fs::Fail(ErrorFromErrno(errno));
    size->QuadPart = st.st_size;
    return TRUE;
}

DWORD GetFileSize(HANDLE handle, LPDWORD sizeHigh)
{
    LARGE_INTEGER size {};
    if (!GetFileSizeEx(handle, &size))
        return INVALID_FILE_SIZE;
    if (sizeHigh)
        *sizeHigh = static_cast<DWORD>(size.HighPart);
    SetLastError(ERROR_SUCCESS);
    return size.LowPart;
}

BOOL SetEndOfFile(HANDLE handle)
{
    fs::FileObject* file = HandleAs<fs::FileObject>(handle);
    if (file == nullptr)
        return FALSE;
    if (!file->Writes())
        return fs::Fail(ERROR_ACCESS_DENIED);
    const int fd = file->Descriptor();
    struct stat st {};
    const off_t position = ::lseek(fd, 0, SEEK_CUR);
    if (position < 0 || ::fstat(fd, &st) != 0)
        return fs::Fail(ErrorFromErrno(errno));
    if (fs::mapped::Contains(st.st_dev, st.st_ino))
        return fs::Fail(ERROR_USER_MAPPED_FILE);
    if (::ftruncate(fd, position) != 0)
        return fs::Fail(ErrorFromErrno(errno));
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE handle)
{
    fs::FileObject* file = HandleAs<fs::FileObject>(handle);
    if (file == nullptr)
        return FALSE;
    if (!file->Writes())
        return fs::Fail(ERROR_ACCESS_DENIED);
    if (::fsync(file->Descriptor()) != 0)
        return fs::Fail(ErrorFromErrno(errno));
    return TRUE;
}

BOOL GetFileTime(HANDLE handle, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite)
{
    fs::FileObject* file = HandleAs<fs::FileObject>(handle);
    if (file == nullptr)
        return FALSE;
    fs::FileStatus status;
    if (const int error = fs::StatDescriptor(file->Descriptor(), status))
        return fs::Fail(ErrorFromErrno(error));
    if (creation)
        *creation = status.creation;
    if (lastAccess)
        *lastAccess = status.lastAccess;
    if (lastWrite)
        *lastWrite = status.lastWrite;
    return TRUE;
}

BOOL SetFileTime(HANDLE handle, const FILETIME* /*creation*/, const FILETIME* lastAccess, const FILETIME* lastWrite)
{
    fs::FileObject* file = HandleAs<fs::FileObject>(handle);
    if (file == nullptr)
        return FALSE;
    if (!file->Writes())
        return fs::Fail(ERROR_ACCESS_DENIED);
    const timespec times[2] = {TimeOrOmit(lastAccess), TimeOrOmit(lastWrite)};
    if (::futimens(file->Descriptor(), times) != 0)
        return fs::Fail(ErrorFromErrno(errno));
    return TRUE;
}
