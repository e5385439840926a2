#include "platform/fs/LocalZone.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace fs {
namespace {

// Remembers which TZ value the C library's zone was last read for.
class ZoneWatch {
public:
    // Reads the zone again when TZ was set, changed or removed since the last
    // call. The lock keeps two threads from both seeing a change and racing to
    // record it; tzset itself is safe to call from several threads.
    void Follow()
    {
        const std::lock_guard lock(m_mutex);
        const char* zone = std::getenv("TZ");
        if (m_read && (zone == nullptr ? !m_value : m_value && std::strcmp(zone, m_value->c_str()) == 0))
            return;
        m_value = zone ? std::optional<std::string>(zone) : std::nullopt;
        m_read = true;
        ::tzset();
    }

private:
    std::mutex m_mutex;
    bool m_read = false;
    std::optional<std::string> m_value;
};

ZoneWatch& Watch()
{
    static ZoneWatch watch;
    return watch;
}

} // namespace

std::optional<long> LocalOffsetAt(time_t seconds)
{
    Watch().Follow();
    struct tm local {};
    if (::localtime_r(&seconds, &local) == nullptr)
        return std::nullopt;
    return local.tm_gmtoff;
}

} // namespace fs
