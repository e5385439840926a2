#include "platform/sync/LastError.h"

#include <cerrno>
#include <cstdio>
#include <string_view>

namespace {

thread_local DWORD t_lastError = ERROR_SUCCESS;

struct ErrorText {
    DWORD code;
    std::u16string_view text;
};

constexpr ErrorText kTexts[] = {
    {ERROR_SUCCESS, u"The operation completed successfully."},
    {ERROR_INVALID_FUNCTION, u"The function is not valid for this object."},
    {ERROR_FILE_NOT_FOUND, u"The file was not found."},
    {ERROR_PATH_NOT_FOUND, u"The folder was not found."},
    {ERROR_TOO_MANY_OPEN_FILES, u"Too many files are open."},
    {ERROR_ACCESS_DENIED, u"Access was denied."},
    {ERROR_INVALID_HANDLE, u"The handle is not valid."},
    {ERROR_NOT_ENOUGH_MEMORY, u"There is not enough memory to complete the operation."},
    {ERROR_OUTOFMEMORY, u"The system ran out of memory."},
    {ERROR_NOT_SAME_DEVICE, u"The file cannot be moved to another disk."},
    {ERROR_NO_MORE_FILES, u"There are no more files."},
    {ERROR_WRITE_PROTECT, u"The medium is write-protected."},
    {ERROR_NOT_READY, u"The device is not ready."},
    {ERROR_GEN_FAILURE, u"The operation failed."},
    {ERROR_SHARING_VIOLATION, u"The file is in use by another process."},
    {ERROR_LOCK_VIOLATION, u"Part of the file is locked by another process."},
    {ERROR_HANDLE_EOF, u"The end of the file was reached."},
    {ERROR_HANDLE_DISK_FULL, u"The disk is full."},
    {ERROR_NOT_SUPPORTED, u"The request is not supported."},
    {ERROR_FILE_EXISTS, u"The file exists."},
    {ERROR_INVALID_PARAMETER, u"A parameter is not valid."},
    {ERROR_BROKEN_PIPE, u"The pipe has been closed."},
    {ERROR_DISK_FULL, u"There is not enough space on the disk."},
    {ERROR_INSUFFICIENT_BUFFER, u"The buffer is too small for the data."},
    {ERROR_INVALID_NAME, u"The name is not valid."},
    {ERROR_DIR_NOT_EMPTY, u"The folder is not empty."},
    {ERROR_BAD_PATHNAME, u"The path is not valid."},
    {ERROR_BUSY, u"The resource is in use."},
    {ERROR_ALREADY_EXISTS, u"The object already exists."},
    {ERROR_FILENAME_EXCED_RANGE, u"The name is too long."},
    {ERROR_FILE_TOO_LARGE, u"The file is too large."},
    {ERROR_MORE_DATA, u"More data is available."},
    {ERROR_NO_MORE_ITEMS, u"There are no more items."},
    {ERROR_DIRECTORY, u"The name is not a folder."},
    {ERROR_NOT_OWNER, u"The caller does not own the mutex."},
    {ERROR_TOO_MANY_POSTS, u"The semaphore cannot be raised above its maximum count."},
    {ERROR_OPERATION_ABORTED, u"The operation was aborted."},
    {ERROR_IO_PENDING, u"The operation is still in progress."},
    {ERROR_NOACCESS, u"The memory address is not accessible."},
    {ERROR_CANTOPEN, u"The registry key could not be opened."},
    {ERROR_CANTREAD, u"The registry key could not be read."},
    {ERROR_CANTWRITE, u"The registry key could not be written."},
    {ERROR_REGISTRY_CORRUPT, u"The registry data is damaged."},
    {ERROR_KEY_DELETED, u"The registry key has been deleted."},
    {ERROR_IO_DEVICE, u"The device reported an input/output error."},
    {ERROR_NOT_FOUND, u"The element was not found."},
    {ERROR_CANCELLED, u"The operation was cancelled by the user."},
    {ERROR_TIMEOUT, u"The operation timed out."},
    {static_cast<DWORD>(E_NOTIMPL), u"The operation is not implemented."},
    {static_cast<DWORD>(E_NOINTERFACE), u"The interface is not supported."},
    {static_cast<DWORD>(E_POINTER), u"A pointer is not valid."},
    {static_cast<DWORD>(E_ABORT), u"The operation was aborted."},
    {static_cast<DWORD>(E_FAIL), u"The operation failed for an unspecified reason."},
    {static_cast<DWORD>(E_UNEXPECTED), u"An unexpected failure occurred."},
};

// HRESULTs that wrap a plain error code share its text.
DWORD UnwrapWin32(DWORD code)
{
    constexpr DWORD kWin32Facility = 0x80070000u;
    return (code & 0xFFFF0000u) == kWin32Facility ? (code & 0xFFFFu) : code;
}

} // namespace

DWORD GetLastError() noexcept
{
    return t_lastError;
}

void SetLastError(DWORD error) noexcept
{
    t_lastError = error;
}

DWORD ErrorFromErrno(int error, DWORD whenMissing, DWORD whenExisting) noexcept
{
    switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return whenMissing;
    case EEXIST: return whenExisting;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EROFS: return ERROR_WRITE_PROTECT;
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM: return ERROR_NOT_READY;
    case EBUSY:
    case ETXTBSY:
    case EAGAIN: return ERROR_SHARING_VIOLATION;
    case EDEADLK:
    case ENOLCK: return ERROR_LOCK_VIOLATION;
    case ENOSYS:
    case EOPNOTSUPP: return ERROR_NOT_SUPPORTED;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EPIPE: return ERROR_BROKEN_PIPE;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ERANGE: return ERROR_INSUFFICIENT_BUFFER;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ELOOP: return ERROR_BAD_PATHNAME;
    case E2BIG:
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ENOEXEC: return ERROR_BAD_EXE_FORMAT;
    case ESRCH: return ERROR_NOT_FOUND;
    case EFBIG: return ERROR_FILE_TOO_LARGE;
    case EFAULT: return ERROR_NOACCESS;
    case EIO: return ERROR_IO_DEVICE;
    case ECANCELED: return ERROR_OPERATION_ABORTED;
    case ETIMEDOUT: return ERROR_TIMEOUT;
    default: return ERROR_GEN_FAILURE;
    }
}

DWORD SetLastErrorFromErrno(int error, DWORD whenMissing, DWORD whenExisting) noexcept
{
    const DWORD code = ErrorFromErrno(error, whenMissing, whenExisting);
    SetLastError(code);
    return code;
}

std::u16string FormatErrorText(DWORD error)
{
    const DWORD code = UnwrapWin32(error);
    for (const ErrorText& entry : kTexts) {
        if (entry.code == code)
            return std::u16string(entry.text);
    }
    // HRESULTs are read in hexadecimal, plain codes in decimal.
    char number[16];
    std::snprintf(number, sizeof number, (error & 0x80000000u) ? "0x%08X" : "%u", static_cast<unsigned>(error));
    std::u16string text = u"Unknown error ";
    for (const char* c = number; *c != '\0'; ++c)
        text += static_cast<char16_t>(*c);
    return text + u".";
}
