#pragma once
// Files opened by path, with the access, sharing and creation rules that the
// callers rely on. Sharing is enforced between every open made through this
// layer, in this process or another: a second open that the first one's
// sharing does not allow, or whose own sharing the first one's access breaks,
// fails with ERROR_SHARING_VIOLATION. Handles are closed with CloseHandle.

#include "platform/fs/FileAttributes.h"
#include "platform/types/Handle.h"
#include "platform/types/WinTypes.h"

inline constexpr DWORD GENERIC_READ = 0x80000000u;
inline constexpr DWORD GENERIC_WRITE = 0x40000000u;
inline constexpr DWORD GENERIC_ALL = 0x10000000u;

inline constexpr DWORD FILE_SHARE_READ = 0x1;
inline constexpr DWORD FILE_SHARE_WRITE = 0x2;
inline constexpr DWORD FILE_SHARE_DELETE = 0x4;

inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;
inline constexpr DWORD TRUNCATE_EXISTING = 5;

inline constexpr DWORD FILE_BEGIN = 0;
inline constexpr DWORD FILE_CURRENT = 1;
inline constexpr DWORD FILE_END = 2;

inline constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFFu;

// Asynchronous transfers are not offered; the argument must be null.
struct OVERLAPPED;

// Opens or creates a regular file. access: GENERIC_READ and/or GENERIC_WRITE
// (0 for an open that only asks about the file); share: FILE_SHARE_* bits;
// disposition: CREATE_NEW (ERROR_FILE_EXISTS when it exists), CREATE_ALWAYS
// and OPEN_ALWAYS (the last error is ERROR_ALREADY_EXISTS when the file existed,
// 0 otherwise), OPEN_EXISTING, TRUNCATE_EXISTING (needs GENERIC_WRITE).
// flagsAndAttributes takes FILE_ATTRIBUTE_* bits only; READONLY is applied to a
// file this call creates or replaces. A folder, a device or a pipe, and writing
// to a read-only file, fail with ERROR_ACCESS_DENIED. The security argument is
// accepted and ignored, and so is the template. Returns INVALID_HANDLE_VALUE
// on failure.
HANDLE CreateFileW(LPCWSTR fileName, DWORD access, DWORD share, void* security, DWORD disposition,
                   DWORD flagsAndAttributes, HANDLE templateFile);

// Reads up to toRead bytes; at the end of the file it succeeds with 0 bytes.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, OVERLAPPED* overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, OVERLAPPED* overlapped);

BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER newPosition, DWORD moveMethod);
BOOL GetFileSizeEx(HANDLE file, PLARGE_INTEGER size);
// The low half of the size (high half through sizeHigh); INVALID_FILE_SIZE
// with the last error set on failure, and with the last error 0 on success.
DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);

// Ends the file at the current position. Refused with ERROR_USER_MAPPED_FILE
// while this process holds a mapping of the file.
BOOL SetEndOfFile(HANDLE file);
BOOL FlushFileBuffers(HANDLE file);

// A file system that records no creation time reports the last write instead.
BOOL GetFileTime(HANDLE file, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite);
// Null or zero times stay unchanged. The creation time cannot be set on this
// system and is ignored.
BOOL SetFileTime(HANDLE file, const FILETIME* creation, const FILETIME* lastAccess, const FILETIME* lastWrite);
