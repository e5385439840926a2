#include "platform/xbase/DateTime.h"

#include <algorithm>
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
    // Gregorian calendar to Julian day number (Fliegel and Van Flandern), in 64
    // bits: the parts may come from damaged or foreign text.
    const std::int64_t a = (14 - std::int64_t(month)) / 12;
    const std::int64_t y = std::int64_t(year) + 4800 - a;
    const std::int64_t m = month + 12 * a - 3;
    const std::int64_t jdn = std::clamp<std::int64_t>(
        dayOfMonth + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045, INT32_MIN, INT32_MAX);
    const std::int64_t ms = ((std::int64_t(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
    return FromTotalMs(jdn * kMsPerDay + ms);
}

DateTime DateTime::Now() noexcept {
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return FromTotalMs(std::int64_t(kUnixEpochDay) * kMsPerDay + sinceEpoch.count());
}

// Damaged bytes may hold any day and time: both are held to the range the
// conversion is exact for (from the first Julian day on, within one day), so
// the arithmetic never leaves 64 bits and the parts stay in their ranges.
CivilTime ToCivil(DateTime value) noexcept {
    const std::int64_t l = std::max<std::int64_t>(value.day, 0) + 68569;
    const std::int64_t n = 4 * l / 146097;
    const std::int64_t l2 = l - (146097 * n + 3) / 4;
    const std::int64_t i = 4000 * (l2 + 1) / 1461001;
    const std::int64_t l3 = l2 - 1461 * i / 4 + 31;
    const std::int64_t j = 80 * l3 / 2447;
    const int day = static_cast<int>(l3 - 2447 * j / 80);
    const std::int64_t l4 = j / 11;
    const int month = static_cast<int>(j + 2 - 12 * l4);
    const int year = static_cast<int>(100 * (n - 49) + i + l4);
    int ms = std::clamp<std::int32_t>(value.ms, 0, static_cast<std::int32_t>(kMsPerDay - 1));
    const int hour = ms / 3'600'000;
    ms %= 3'600'000;
    const int minute = ms / 60'000;
    ms %= 60'000;
    return {year, month, day, hour, minute, ms / 1000, ms % 1000};
}

} // namespace xb
