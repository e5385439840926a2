#include "platform/fs/FileAttributes.h"

#include "platform/fs/FileStatus.h"
#include "platform/fs/FsError.h"
#include "platform/fs/PathText.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool Query(LPCWSTR fileName, fs::FileStatus& status, std::string& path)
{
    auto native = fs::NativePath(fileName);
    if (!native)
        return false;
    path = std::move(*native);
    if (const int error = fs::StatPath(AT_FDCWD, path, status); error != 0) {
        fs::ReportErrno(error, path);
        return false;
    }
    return true;
}

bool WantsHidden(DWORD attributes)
{
    return (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
}

bool OnlyNormal(DWORD attributes)
{
    return attributes == 0 || attributes == FILE_ATTRIBUTE_NORMAL;
}

} // namespace

DWORD GetFileAttributesW(LPCWSTR fileName)
{
    fs::FileStatus status;
    std::string path;
    if (!Query(fileName, status, path))
        return INVALID_FILE_ATTRIBUTES;
    return fs::AttributesOf(status, fs::LastComponent(path));
}

BOOL IsSymbolicLinkW(LPCWSTR fileName)
{
    const auto native = fs::NativePath(fileName);
    struct stat status {};
    return native && ::lstat(native->c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

BOOL GetFileAttributesExW(LPCWSTR fileName, GET_FILEEX_INFO_LEVELS level, LPVOID fileInformation)
{
    if (level != GetFileExInfoStandard || fileInformation == nullptr)
        return fs::Fail(ERROR_INVALID_PARAMETER);
    fs::FileStatus status;
    std::string path;
    if (!Query(fileName, status, path))
        return FALSE;
    auto* data = static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(fileInformation);
    data->dwFileAttributes = fs::AttributesOf(status, fs::LastComponent(path));
    data->ftCreationTime = status.creation;
    data->ftLastAccessTime = status.lastAccess;
    data->ftLastWriteTime = status.lastWrite;
    const ULONGLONG size = fs::IsDirectory(status) ? 0 : status.size;
    data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(size);
    return TRUE;
}

BOOL SetFileAttributesW(LPCWSTR fileName, DWORD attributes)
{
    fs::FileStatus status;
    std::string path;
    if (!Query(fileName, status, path))
        return FALSE;
    const bool hidden = (fs::AttributesOf(status, fs::LastComponent(path)) & FILE_ATTRIBUTE_HIDDEN) != 0;
    if (WantsHidden(attributes) != hidden && !OnlyNormal(attributes))
        return fs::Fail(ERROR_NOT_SUPPORTED);
    if (fs::IsDirectory(status) || status.danglingLink)
        return TRUE;
    mode_t mode = status.mode & 07777;
    if (attributes & FILE_ATTRIBUTE_READONLY)
        mode &= ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
    else if (fs::IsReadOnly(mode))
        mode |= S_IWUSR;
    if (mode != (status.mode & 07777) && ::chmod(path.c_str(), mode) != 0) {
        fs::ReportErrno(errno, path);
        return FALSE;
    }
    return TRUE;
}
