#include "platform/fs/MountMonitor.h"

#include "platform/fs/VolumeTraits.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace fs {
namespace {

// The whole file from its start; reading it also takes the kernel's mark off.
std::string ReadFromStart(int fd)
{
    std::string text;
    char buffer[16 * 1024];
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return text;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

bool Holds(const std::vector<MountEntry>& table, const MountEntry& mount)
{
    return std::any_of(table.begin(), table.end(), [&](const MountEntry& m) { return m.id == mount.id; });
}

void AddMissing(const std::vector<MountEntry>& from, const std::vector<MountEntry>& in, bool arrived,
                std::vector<MountChange>& changes)
{
    for (const MountEntry& mount : from) {
        if (!IsSystemFileSystem(mount.fsType) && !Holds(in, mount))
            changes.push_back(MountChange{arrived, mount});
    }
}

} // namespace

std::vector<MountChange> CompareMountTables(const std::vector<MountEntry>& before,
                                            const std::vector<MountEntry>& after)
{
    std::vector<MountChange> changes;
    AddMissing(before, after, false, changes);
    AddMissing(after, before, true, changes);
    return changes;
}

MountMonitor::MountMonitor(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
{
    if (m_fd >= 0)
        m_table = ParseMountInfo(ReadFromStart(m_fd));
}

MountMonitor::~MountMonitor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::vector<MountChange> MountMonitor::Refresh()
{
    if (m_fd < 0)
        return {};
    std::vector<MountEntry> table = ParseMountInfo(ReadFromStart(m_fd));
    std::vector<MountChange> changes = CompareMountTables(m_table, table);
    m_table = std::move(table);
    return changes;
}

std::vector<MountChange> MountMonitor::Wait(DWORD milliseconds)
{
    if (m_fd < 0)
        return {};
    const int timeout = milliseconds == INFINITE ? -1 : static_cast<int>(std::min<DWORD>(milliseconds, INT_MAX));
    pollfd probe{m_fd, POLLPRI, 0};
    int ready;
    do {
        ready = ::poll(&probe, 1, timeout);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 ? Refresh() : std::vector<MountChange>{};
}

} // namespace fs
