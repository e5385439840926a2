#pragma once
// Date-time values as the table stores them: a Julian day number and the
// milliseconds since midnight. Day 0 is the empty value.

#include <cstdint>

namespace xb {

struct DateTime {
    std::int32_t day = 0;
    std::int32_t ms = 0;

    bool empty() const noexcept { return day == 0 && ms == 0; }
    // One number that orders like the value: used by expressions and keys.
    std::int64_t totalMs() const noexcept { return std::int64_t(day) * 86'400'000 + ms; }
    static DateTime FromTotalMs(std::int64_t total) noexcept;
    static DateTime FromCivil(int year, int month, int dayOfMonth, int hour = 0, int minute = 0,
                              int second = 0, int millisecond = 0) noexcept;
    // UTC now, in milliseconds.
    static DateTime Now() noexcept;
    bool operator==(const DateTime&) const = default;
};

struct CivilTime {
    int year, month, day, hour, minute, second, ms;
};
CivilTime ToCivil(DateTime value) noexcept;

} // namespace xb
