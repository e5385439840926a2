#pragma once
// The mount table of this process, read from /proc/self/mountinfo. The root
// of a path is the mount point that holds it.

#include <string>
#include <string_view>
#include <vector>

namespace fs {

struct MountEntry {
    unsigned id = 0; // unique among the mounts of the table; a new mount on the same point gets a new one
    std::string mountPoint;
    std::string fsType;
    std::string source;
    std::string mountOptions; // this mount's own options ("ro", "nosuid", ...)
    std::string superOptions; // the file system's options ("nocase", ...)
    unsigned major = 0;
    unsigned minor = 0;
};

// Parses mountinfo text; malformed lines are skipped.
std::vector<MountEntry> ParseMountInfo(std::string_view text);

// The current table; empty when it cannot be read.
std::vector<MountEntry> ReadMountTable();

// The mount that holds an absolute path with no symbolic links in it: the
// longest mount point that is the path or one of its ancestors, the later of
// two mounts on one point. Null when there is none.
const MountEntry* FindMount(const std::vector<MountEntry>& table, std::string_view path);

// Whether a comma-separated option list holds option.
bool HasOption(std::string_view options, std::string_view option);

} // namespace fs
