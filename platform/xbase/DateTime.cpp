#include "platform/xbase/DateTime.h"

#include <chrono>

namespace xb {

namespace {
constexpr std::int64_t kMsPerDay = 86'400'000;
constexpr std::int32_t kUnixEpochDay = 2440588;   // Julian day of 1970-01-01
}

DateTime DateTime::FromTotalMs(std::int64_t total) noexcept {
    std::int64_t day = total / kMsPerDay;
    std::int64_t ms = total % kMsPerDay;
    if (ms < 0) {
        ms += kMsPerDay;
        --day;
    }
    return {static_cast<std::int32_t>(day), static_cast<std::int32_t>(ms)};
}

DateTime DateTime::FromCivil(int year, int month, int dayOfMonth, int hour, int minute, int second,
                             int millisecond) noexcept {
    // Gregorian calendar to Julian day number (Fliegel and Van Flandern).
    const int a = (14 - month) / 12;
    const int y = year + 4800 - a;
    const int m = month + 12 * a - 3;
    const std::int32_t jdn = dayOfMonth + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
    const std::int64_t ms = ((std::int64_t(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
    return FromTotalMs(std::int64_t(jdn) * kMsPerDay + ms);
}

DateTime DateTime::Now() noexcept {
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return FromTotalMs(std::int64_t(kUnixEpochDay) * kMsPerDay + sinceEpoch.count());
}

CivilTime ToCivil(DateTime value) noexcept {
    const int l = value.day + 68569;
    const int n = 4 * l / 146097;
    const int l2 = l - (146097 * n + 3) / 4;
    const int i = 4000 * (l2 + 1) / 1461001;
    const int l3 = l2 - 1461 * i / 4 + 31;
    const int j = 80 * l3 / 2447;
    const int day = l3 - 2447 * j / 80;
    const int l4 = j / 11;
    const int month = j + 2 - 12 * l4;
    const int year = 100 * (n - 49) + i + l4;
    int ms = value.ms;
    const int hour = ms / 3'600'000;
    ms %= 3'600'000;
    const int minute = ms / 60'000;
    ms %= 60'000;
    return {year, month, day, hour, minute, ms / 1000, ms % 1000};
}

} // namespace xb
