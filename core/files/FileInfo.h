#pragma once
// Disk space, volume labels, file times and sizes.

#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

// Bytes free to this user and the total size of the volume that holds path;
// either pointer may be null.
bool GetDiskSpace(const WCHAR* path, ULONGLONG* freeBytes, ULONGLONG* totalBytes);

// The label of the volume mounted at (or holding) root; empty for a volume
// without one.
bool GetVolumeLabel(const WCHAR* root, CString& label);

// The last-write time and size of a file; either pointer may be null.
bool GetFileTimeAndSize(const WCHAR* path, FILETIME* lastWrite, ULONGLONG* size);

constexpr bool IsFileTimeSet(const FILETIME& time) noexcept
{
    return time.dwLowDateTime != 0 || time.dwHighDateTime != 0;
}
