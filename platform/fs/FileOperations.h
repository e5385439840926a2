#pragma once
// Creating and removing folders; deleting, moving and copying files; full
// paths. Deleting or renaming honours the sharing of open files: a file that
// an open does not share for deleting cannot be deleted, moved or replaced
// (ERROR_SHARING_VIOLATION), and a read-only file cannot be deleted or
// replaced (ERROR_ACCESS_DENIED), as on the other platform.

#include "platform/types/WinTypes.h"

inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
inline constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x2;
inline constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;

// ERROR_ALREADY_EXISTS when the name is taken, ERROR_PATH_NOT_FOUND when the
// parent folder is missing. The security argument is accepted and ignored.
BOOL CreateDirectoryW(LPCWSTR pathName, void* security);
// ERROR_DIR_NOT_EMPTY for a folder with entries, ERROR_DIRECTORY for a file.
BOOL RemoveDirectoryW(LPCWSTR pathName);
// A folder fails with ERROR_ACCESS_DENIED. A symbolic link is removed itself.
BOOL DeleteFileW(LPCWSTR fileName);

// Renames a file or folder. An existing target fails with ERROR_ALREADY_EXISTS
// unless MOVEFILE_REPLACE_EXISTING is given; a folder is never replaced
// (ERROR_ACCESS_DENIED). With MOVEFILE_COPY_ALLOWED a file moves to another
// file system by copy and delete; otherwise, and always for a folder, that
// fails with ERROR_NOT_SAME_DEVICE. MOVEFILE_WRITE_THROUGH returns once the
// move is on the disk.
BOOL MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags);
// MoveFileExW with MOVEFILE_COPY_ALLOWED.
BOOL MoveFileW(LPCWSTR existingFileName, LPCWSTR newFileName);

// Copies contents, permission bits (and so READONLY) and times. failIfExists
// makes an existing target fail with ERROR_FILE_EXISTS. The copy is written
// under a temporary name beside the target and renamed over it at the end, so
// a copy that fails (a full disk) leaves the target as it was.
BOOL CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists);

// The absolute form of a path (see fs::AbsolutePath); returns its length, or
// the buffer size needed when it does not fit, or 0 on failure. filePart, when
// not null, receives the start of the last component in buffer, or null when
// the path ends in a separator.
DWORD GetFullPathNameW(LPCWSTR fileName, DWORD bufferLength, LPWSTR buffer, LPWSTR* filePart);
