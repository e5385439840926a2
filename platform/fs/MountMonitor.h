#pragma once
// Volumes arriving and leaving, seen as changes of the mount table. The
// kernel marks the process's mountinfo file when its table changes; the
// monitor keeps the file open, waits for that mark and compares the table it
// reads then with the one it read before.

#include "platform/fs/MountTable.h"
#include "platform/types/WinTypes.h"

#include <string>
#include <vector>

namespace fs {

struct MountChange {
    bool arrived = false; // false: the volume left
    MountEntry mount;
    friend bool operator==(const MountChange& a, const MountChange& b)
    {
        return a.arrived == b.arrived && a.mount.id == b.mount.id && a.mount.mountPoint == b.mount.mountPoint;
    }
};

// The volumes of before that after lacks (left) and then those of after that
// before lacks (arrived), each in table order. A mount is known by its id, so
// a volume moved to another mount point leaves and arrives, and one mounted
// anew with other options does not change. The kernel's own file systems are
// no volumes.
std::vector<MountChange> CompareMountTables(const std::vector<MountEntry>& before,
                                            const std::vector<MountEntry>& after);

class MountMonitor {
public:
    // Reads the table a first time; path names a mountinfo file.
    explicit MountMonitor(const std::string& path = "/proc/self/mountinfo");
    ~MountMonitor();
    MountMonitor(const MountMonitor&) = delete;
    MountMonitor& operator=(const MountMonitor&) = delete;

    // Whether the file could be opened; a monitor that could not reports nothing.
    bool IsOpen() const { return m_fd >= 0; }
    // A descriptor to poll for POLLPRI along with others; the monitor reads it.
    int Fd() const { return m_fd; }
    const std::vector<MountEntry>& Table() const { return m_table; }

    // Waits up to milliseconds (INFINITE: without limit) for the kernel's mark,
    // then reads the table anew. The changes: none after the time-out, nor when
    // only the kernel's own file systems or the options of a mount changed.
    std::vector<MountChange> Wait(DWORD milliseconds);
    // Reads the table now: the changes since the last reading.
    std::vector<MountChange> Refresh();

private:
    int m_fd = -1;
    std::vector<MountEntry> m_table;
};

} // namespace fs
