#include "platform/fs/VolumeTraits.h"

#include "platform/fs/MountTable.h"
#include "platform/fs/Volume.h"

#include <algorithm>
#include <span>

namespace fs {
namespace {

constexpr std::string_view kRemote[] = {"nfs",  "nfs4", "cifs", "smb3",      "smbfs",          "9p",
                                        "afs",  "ceph", "ncpfs", "glusterfs", "fuse.glusterfs", "sshfs",
                                        "fuse.sshfs", "fuse.gvfsd-fuse"};
constexpr std::string_view kOptical[] = {"iso9660", "udf"};
constexpr std::string_view kMemory[] = {"tmpfs", "ramfs"};
constexpr std::string_view kSystem[] = {"proc",     "sysfs",   "devtmpfs",  "devpts",    "cgroup",   "cgroup2",
                                        "securityfs", "debugfs", "tracefs",  "pstore",    "bpf",      "mqueue",
                                        "hugetlbfs", "configfs", "fusectl",  "binfmt_misc", "autofs", "efivarfs",
                                        "nsfs",     "rpc_pipefs", "selinuxfs"};
constexpr std::string_view kFoldingCase[] = {"vfat", "msdos", "exfat"};
constexpr std::string_view kShares[] = {"cifs", "smb3", "smbfs"};

bool IsOneOf(std::string_view value, std::span<const std::string_view> set) noexcept
{
    return std::find(set.begin(), set.end(), value) != set.end();
}

int HexValue(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

constexpr DWORD kFnvBasis = 2166136261u;

DWORD Fnv1a(std::string_view text, DWORD hash = kFnvBasis) noexcept
{
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

} // namespace

bool IsRemoteFileSystem(std::string_view fsType) noexcept
{
    return IsOneOf(fsType, kRemote);
}

bool IsSystemFileSystem(std::string_view fsType) noexcept
{
    return IsOneOf(fsType, kSystem);
}

UINT ClassifyDrive(std::string_view fsType, const BlockDeviceInfo& device) noexcept
{
    if (IsRemoteFileSystem(fsType))
        return DRIVE_REMOTE;
    if (IsOneOf(fsType, kOptical) || device.optical)
        return DRIVE_CDROM;
    if (IsOneOf(fsType, kMemory))
        return DRIVE_RAMDISK;
    if (IsSystemFileSystem(fsType))
        return DRIVE_UNKNOWN;
    return device.removable ? DRIVE_REMOVABLE : DRIVE_FIXED;
}

bool NamesFoldCase(std::string_view fsType, std::string_view options) noexcept
{
    return IsOneOf(fsType, kFoldingCase) || (IsOneOf(fsType, kShares) && HasOption(options, "nocase"));
}

DWORD VolumeSerial(std::string_view uuid, std::string_view source, std::string_view mountPoint,
                   bool remote) noexcept
{
    DWORD serial = 0;
    DWORD group = 0;
    int digits = 0;
    bool any = false;
    for (auto it = uuid.rbegin(); it != uuid.rend(); ++it) {
        const int value = HexValue(*it);
        if (value < 0)
            continue;
        group |= static_cast<DWORD>(value) << (4 * digits);
        any = true;
        if (++digits == 8) {
            serial ^= group;
            group = 0;
            digits = 0;
        }
    }
    serial ^= group;
    if (!any)
        serial = remote ? Fnv1a(source) : Fnv1a(mountPoint, Fnv1a("\n", Fnv1a(source)));
    return serial != 0 ? serial : 1;
}

} // namespace fs
