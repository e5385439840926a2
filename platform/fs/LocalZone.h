#pragma once
// The machine's offset from UTC at an instant, through the C library's zone
// (TZ, or /etc/localtime when TZ is unset). The zone is read again only when
// the process's TZ differs from the value seen at the previous look: reading
// it on every call cost a stat of the zone file per call, which dominated
// folder listings. A new /etc/localtime is therefore picked up once TZ
// changes or the process restarts, not in the middle of a run.

#include <ctime>
#include <optional>

namespace fs {

// Seconds east of UTC in force at `seconds` after 1970-01-01 UTC, daylight
// saving included; nullopt when the C library cannot place the instant.
std::optional<long> LocalOffsetAt(time_t seconds);

} // namespace fs
