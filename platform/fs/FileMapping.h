#pragma once
// Memory-mapped files. A mapping object describes a file (or anonymous memory)
// and its largest size; views map a part of it into memory. Views keep their
// mapping, and the mapping its file, alive after their handles are closed.

#include "platform/types/Handle.h"
#include "platform/types/WinTypes.h"

inline constexpr DWORD PAGE_READONLY = 0x02;
inline constexpr DWORD PAGE_READWRITE = 0x04;
inline constexpr DWORD PAGE_WRITECOPY = 0x08;
inline constexpr DWORD SEC_COMMIT = 0x08000000u;

inline constexpr DWORD FILE_MAP_COPY = 0x0001;
inline constexpr DWORD FILE_MAP_WRITE = 0x0002;
inline constexpr DWORD FILE_MAP_READ = 0x0004;
inline constexpr DWORD FILE_MAP_ALL_ACCESS = 0x000F001Fu;

// file: a handle from CreateFileW (PAGE_READONLY and PAGE_WRITECOPY need read
// access, PAGE_READWRITE read and write access), or INVALID_HANDLE_VALUE for
// anonymous memory of the given size shared by all views of the mapping.
// A size of 0 means the file's size (an empty file fails with
// ERROR_FILE_INVALID); a PAGE_READWRITE mapping larger than its file grows the
// file to that size, the others fail with ERROR_ACCESS_DENIED. Named mappings
// are not supported (ERROR_NOT_SUPPORTED); the security argument is ignored.
HANDLE CreateFileMappingW(HANDLE file, void* security, DWORD protect, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, LPCWSTR name);

// access: FILE_MAP_READ, FILE_MAP_WRITE (PAGE_READWRITE mappings only) or
// FILE_MAP_COPY (private copy-on-write pages that never reach the file). The
// offset must be a multiple of the page size (ERROR_MAPPED_ALIGNMENT); 0
// bytes maps to the end of the mapping; a view past the end fails with
// ERROR_ACCESS_DENIED. Returns null on failure.
LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes);
// As MapViewOfFile, at baseAddress (page aligned) when it is not null; an
// address already in use fails with ERROR_INVALID_ADDRESS.
LPVOID MapViewOfFileEx(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes,
                       LPVOID baseAddress);
// baseAddress must be an address returned by MapViewOfFile(Ex).
BOOL UnmapViewOfFile(LPCVOID baseAddress);
