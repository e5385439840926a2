#include "core/files/FileInfo.h"

#include "core/path/PathStrings.h"
#include "platform/fs/FileHandle.h"
#include "platform/fs/Volume.h"

bool GetDiskSpace(const WCHAR* path, ULONGLONG* freeBytes, ULONGLONG* totalBytes)
{
    if (path == nullptr || *path == 0)
        return false;
    CString root(path);
    StripToRoot(root); // a relative path is asked about as it stands
    ULARGE_INTEGER available{};
    ULARGE_INTEGER total{};
    if (!GetDiskFreeSpaceExW(root, &available, &total, nullptr))
        return false;
    if (freeBytes)
        *freeBytes = available.QuadPart;
    if (totalBytes)
        *totalBytes = total.QuadPart;
    return true;
}

bool GetVolumeLabel(const WCHAR* root, CString& label)
{
    // Labels of some file systems run longer than the 11 characters of FAT.
    WCHAR buffer[256] = {};
    const bool known = GetVolumeInformationW(root, buffer, 256, nullptr, nullptr, nullptr, nullptr, 0);
    label = known ? CString(buffer) : CString();
    return known;
}

bool GetFileTimeAndSize(const WCHAR* path, FILETIME* lastWrite, ULONGLONG* size)
{
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER length{};
    const bool known = GetFileTime(file, nullptr, nullptr, lastWrite) && GetFileSizeEx(file, &length);
    CloseHandle(file);
    if (known && size)
        *size = static_cast<ULONGLONG>(length.QuadPart);
    return known;
}
