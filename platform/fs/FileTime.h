#pragma once
// File times: FILETIME counts 100-nanosecond intervals since 1601-01-01 UTC,
// SYSTEMTIME splits a time into calendar fields. Local times go through the C
// library's time zone (TZ or /etc/localtime), read again whenever the process
// changes TZ (LocalZone.h).

#include "platform/types/WinTypes.h"

#include <ctime>

namespace fs {

inline constexpr ULONGLONG kUnixEpochAsFileTime = 116444736000000000ull;
inline constexpr ULONGLONG kFileTimeTicksPerSecond = 10000000ull;

inline constexpr ULONGLONG FileTimeToQuad(const FILETIME& t) noexcept
{
    return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

inline constexpr FILETIME QuadToFileTime(ULONGLONG q) noexcept
{
    return FILETIME{static_cast<DWORD>(q & 0xFFFFFFFFu), static_cast<DWORD>(q >> 32)};
}

// Times before 1601 become 0; sub-100 ns parts are dropped.
FILETIME FileTimeFromTimespec(const timespec& t) noexcept;
timespec TimespecFromFileTime(const FILETIME& t) noexcept;
FILETIME FileTimeFromTimeT(time_t t) noexcept;
time_t TimeTFromFileTime(const FILETIME& t) noexcept;

} // namespace fs

// Values of 2^63 and above are not times and fail with ERROR_INVALID_PARAMETER.
BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime);
// Years 1601 to 30827 with valid calendar fields; wDayOfWeek is ignored.
BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, FILETIME* fileTime);

// Each instant is shifted by the offset in force at that instant, so a summer
// date read in winter still shows its summer clock time.
BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, FILETIME* localFileTime);
BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, FILETIME* fileTime);

void GetSystemTime(SYSTEMTIME* systemTime);
void GetLocalTime(SYSTEMTIME* systemTime);
void GetSystemTimeAsFileTime(FILETIME* fileTime);

// -1, 0 or 1 as the first time is earlier than, equal to or later than the second.
LONG CompareFileTime(const FILETIME* first, const FILETIME* second);
