#pragma once
// File attributes by path. READONLY stands for "no write permission bit set",
// HIDDEN for a name with a leading dot; the bits the disk cannot hold (ARCHIVE,
// SYSTEM, TEMPORARY, ...) are accepted when set and never reported.

#include "platform/types/WinTypes.h"

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001u;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x00000002u;
inline constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x00000004u;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010u;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x00000020u;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080u;
inline constexpr DWORD FILE_ATTRIBUTE_TEMPORARY = 0x00000100u;
inline constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x00000400u;
inline constexpr DWORD FILE_ATTRIBUTE_OFFLINE = 0x00001000u;
inline constexpr DWORD FILE_ATTRIBUTE_NOT_CONTENT_INDEXED = 0x00002000u;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

enum GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard };

struct WIN32_FILE_ATTRIBUTE_DATA {
    DWORD dwFileAttributes = 0;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh = 0;
    DWORD nFileSizeLow = 0;
};

// INVALID_FILE_ATTRIBUTES with ERROR_FILE_NOT_FOUND or ERROR_PATH_NOT_FOUND
// when the path does not exist. Symbolic links are followed.
DWORD GetFileAttributesW(LPCWSTR fileName);
BOOL GetFileAttributesExW(LPCWSTR fileName, GET_FILEEX_INFO_LEVELS level, LPVOID fileInformation);

// Whether the path's last component is itself a symbolic link (dangling or
// not), for walks that must not follow links into loops. FALSE when the path
// does not exist.
BOOL IsSymbolicLinkW(LPCWSTR fileName);

// Setting READONLY clears every write permission bit of a file; clearing it
// gives the owner write permission back. Folders ignore READONLY. A request
// that would change HIDDEN fails with ERROR_NOT_SUPPORTED and changes nothing,
// since that would mean renaming; FILE_ATTRIBUTE_NORMAL alone only makes the
// file writable.
BOOL SetFileAttributesW(LPCWSTR fileName, DWORD attributes);
