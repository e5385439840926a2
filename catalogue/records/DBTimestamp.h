#pragma once
// A point in time of a catalogue record (a row's change stamp, file and scan
// times): one UTC FILETIME, compared at whole milliseconds. 0, and anything
// under one millisecond, is no time.

#include "platform/types/WinTypes.h"

#include <compare>
#include <string>

class CDBTimestamp {
public:
    CDBTimestamp() = default;
    explicit CDBTimestamp(const FILETIME& time) { SetFileTime(time); }
    explicit CDBTimestamp(const SYSTEMTIME& time) { SetSystemTime(time); }

    void Clear() noexcept { m_ticks = 0; }
    void SetFileTime(const FILETIME& time) noexcept;
    void GetFileTime(FILETIME& time) const noexcept;
    // All seven calendar fields zero gives no time; the day of the week is ignored.
    void SetSystemTime(const SYSTEMTIME& time);
    // No time gives all eight fields zero.
    void GetSystemTime(SYSTEMTIME& time) const;
    void SetCurrentTime();
    bool IsEmpty() const noexcept { return Millis() == 0; }

    void AddDays(ULONGLONG days) noexcept { m_ticks += days * kTicksPerDay; }
    void SubtractDays(ULONGLONG days) noexcept { m_ticks -= days * kTicksPerDay; }

    // "%04d%02d%02d %02d:%02d:%02d.%03d" of the UTC time; no time gives zero digits.
    std::string Format() const;

    // 100-nanosecond ticks since 1 January 1601 UTC.
    ULONGLONG GetTicks() const noexcept { return m_ticks; }
    void SetTicks(ULONGLONG ticks) noexcept { m_ticks = ticks; }

    static int Compare(const CDBTimestamp& a, const CDBTimestamp& b) noexcept {
        const auto order = a <=> b;
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    friend bool operator==(const CDBTimestamp& a, const CDBTimestamp& b) noexcept { return a.Millis() == b.Millis(); }
    friend std::strong_ordering operator<=>(const CDBTimestamp& a, const CDBTimestamp& b) noexcept {
        return a.Millis() <=> b.Millis();
    }

private:
    static constexpr ULONGLONG kTicksPerDay = 864'000'000'000ULL;
    ULONGLONG Millis() const noexcept { return m_ticks / 10'000; }

    ULONGLONG m_ticks = 0;
};
