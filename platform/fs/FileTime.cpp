#include "platform/fs/FileTime.h"

#include "platform/fs/FsError.h"
#include "platform/fs/LocalZone.h"

#include <cerrno>
#include <cstdint>
#include <optional>

namespace fs {
namespace {

constexpr ULONGLONG kTicksPerMillisecond = 10000;
constexpr ULONGLONG kTicksPerMinute = 60 * kFileTimeTicksPerSecond;
constexpr ULONGLONG kTicksPerHour = 60 * kTicksPerMinute;
constexpr ULONGLONG kTicksPerDay = 24 * kTicksPerHour;
constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;
constexpr std::int64_t kDaysFrom1601To1970 = 134774;
constexpr ULONGLONG kFirstInvalid = 0x8000000000000000ull;
constexpr std::int64_t kLastValidSecond = (kFirstInvalid - 1) / kFileTimeTicksPerSecond - kSecondsFrom1601To1970;

struct CivilDate {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// Proleptic Gregorian calendar in days since 1970-01-01.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) noexcept
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

CivilDate CivilFromDays(std::int64_t z) noexcept
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

bool IsLeapYear(unsigned year) noexcept
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

unsigned DaysInMonth(unsigned year, unsigned month) noexcept
{
    static constexpr unsigned kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValid(const SYSTEMTIME& st) noexcept
{
    return st.wYear >= 1601 && st.wYear <= 30827 && st.wMonth >= 1 && st.wMonth <= 12 && st.wDay >= 1 &&
           st.wDay <= DaysInMonth(st.wYear, st.wMonth) && st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60 &&
           st.wMilliseconds < 1000;
}

SYSTEMTIME Split(ULONGLONG q) noexcept
{
    const ULONGLONG days = q / kTicksPerDay;
    const ULONGLONG rest = q % kTicksPerDay;
    const CivilDate date = CivilFromDays(static_cast<std::int64_t>(days) - kDaysFrom1601To1970);
    SYSTEMTIME st;
    st.wYear = static_cast<WORD>(date.year);
    st.wMonth = static_cast<WORD>(date.month);
    st.wDay = static_cast<WORD>(date.day);
    st.wDayOfWeek = static_cast<WORD>((days + 1) % 7); // 1601-01-01 was a Monday
    st.wHour = static_cast<WORD>(rest / kTicksPerHour);
    st.wMinute = static_cast<WORD>(rest % kTicksPerHour / kTicksPerMinute);
    st.wSecond = static_cast<WORD>(rest % kTicksPerMinute / kFileTimeTicksPerSecond);
    st.wMilliseconds = static_cast<WORD>(rest % kFileTimeTicksPerSecond / kTicksPerMillisecond);
    return st;
}

FILETIME Now() noexcept
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return FileTimeFromTimespec(now);
}

} // namespace

FILETIME FileTimeFromTimespec(const timespec& t) noexcept
{
    if (t.tv_sec < -kSecondsFrom1601To1970)
        return QuadToFileTime(0);
    if (t.tv_sec > kLastValidSecond)
        return QuadToFileTime(kFirstInvalid - 1);
    const auto seconds = static_cast<ULONGLONG>(t.tv_sec + kSecondsFrom1601To1970);
    return QuadToFileTime(seconds * kFileTimeTicksPerSecond + static_cast<ULONGLONG>(t.tv_nsec) / 100);
}

timespec TimespecFromFileTime(const FILETIME& t) noexcept
{
    const ULONGLONG q = FileTimeToQuad(t);
    timespec out {};
    out.tv_sec = static_cast<time_t>(q / kFileTimeTicksPerSecond) - kSecondsFrom1601To1970;
    out.tv_nsec = static_cast<long>(q % kFileTimeTicksPerSecond * 100);
    return out;
}

FILETIME FileTimeFromTimeT(time_t t) noexcept
{
    return FileTimeFromTimespec(timespec{t, 0});
}

time_t TimeTFromFileTime(const FILETIME& t) noexcept
{
    return TimespecFromFileTime(t).tv_sec;
}

} // namespace fs

using namespace fs;

BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime)
{
    if (fileTime == nullptr || systemTime == nullptr || FileTimeToQuad(*fileTime) >= kFirstInvalid)
        return Fail(ERROR_INVALID_PARAMETER);
    *systemTime = Split(FileTimeToQuad(*fileTime));
    return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, FILETIME* fileTime)
{
    if (systemTime == nullptr || fileTime == nullptr || !IsValid(*systemTime))
        return Fail(ERROR_INVALID_PARAMETER);
    const SYSTEMTIME& st = *systemTime;
    const auto days = static_cast<ULONGLONG>(DaysFromCivil(st.wYear, st.wMonth, st.wDay) + kDaysFrom1601To1970);
    *fileTime = QuadToFileTime(days * kTicksPerDay + st.wHour * kTicksPerHour + st.wMinute * kTicksPerMinute +
                               st.wSecond * kFileTimeTicksPerSecond + st.wMilliseconds * kTicksPerMillisecond);
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, FILETIME* localFileTime)
{
    if (fileTime == nullptr || localFileTime == nullptr || FileTimeToQuad(*fileTime) >= kFirstInvalid)
        return Fail(ERROR_INVALID_PARAMETER);
    const std::optional<long> offsetSeconds = LocalOffsetAt(TimeTFromFileTime(*fileTime));
    if (!offsetSeconds)
        return Fail(ERROR_INVALID_PARAMETER);
    const auto utc = static_cast<std::int64_t>(FileTimeToQuad(*fileTime));
    const std::int64_t offset = *offsetSeconds * static_cast<std::int64_t>(kFileTimeTicksPerSecond);
    // Only the bound on the side the offset moves towards is checked, so that
    // the subtraction cannot overflow for zones west of UTC.
    if (offset > 0 ? utc > static_cast<std::int64_t>(kFirstInvalid - 1) - offset : utc < -offset)
        return Fail(ERROR_INVALID_PARAMETER);
    *localFileTime = QuadToFileTime(static_cast<ULONGLONG>(utc + offset));
    return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, FILETIME* fileTime)
{
    if (localFileTime == nullptr || fileTime == nullptr || FileTimeToQuad(*localFileTime) >= kFirstInvalid)
        return Fail(ERROR_INVALID_PARAMETER);
    const ULONGLONG q = FileTimeToQuad(*localFileTime);
    const SYSTEMTIME st = Split(q);
    struct tm wall {};
    wall.tm_year = st.wYear - 1900;
    wall.tm_mon = st.wMonth - 1;
    wall.tm_mday = st.wDay;
    wall.tm_hour = st.wHour;
    wall.tm_min = st.wMinute;
    wall.tm_sec = st.wSecond;
    wall.tm_isdst = -1; // let the zone's rules decide whether summer time applies
    errno = 0;
    const time_t seconds = ::mktime(&wall);
    if (seconds == static_cast<time_t>(-1) && errno != 0)
        return Fail(ERROR_INVALID_PARAMETER);
    *fileTime = QuadToFileTime(FileTimeToQuad(FileTimeFromTimeT(seconds)) + q % kFileTimeTicksPerSecond);
    return TRUE;
}

void GetSystemTime(SYSTEMTIME* systemTime)
{
    if (systemTime != nullptr)
        *systemTime = Split(FileTimeToQuad(Now()));
}

void GetLocalTime(SYSTEMTIME* systemTime)
{
    if (systemTime == nullptr)
        return;
    const FILETIME now = Now();
    FILETIME local = now;
    FileTimeToLocalFileTime(&now, &local);
    *systemTime = Split(FileTimeToQuad(local));
}

void GetSystemTimeAsFileTime(FILETIME* fileTime)
{
    if (fileTime != nullptr)
        *fileTime = Now();
}

LONG CompareFileTime(const FILETIME* first, const FILETIME* second)
{
    const ULONGLONG a = first ? FileTimeToQuad(*first) : 0;
    const ULONGLONG b = second ? FileTimeToQuad(*second) : 0;
    return a < b ? -1 : (a > b ? 1 : 0);
}
