#pragma once
// What the system knows about the block device under a mounted file system.

#include "platform/types/WinTypes.h"

#include <optional>
#include <string>
#include <sys/types.h>

namespace fs {

struct BlockDeviceInfo {
    bool found = false;     // udev knows the device
    bool removable = false; // USB stick, memory card
    bool optical = false;
    std::string label;
    std::string uuid;
    std::string fsType; // as libblkid names it: "vfat", "ntfs", "iso9660", ...
    DWORD serial = 0;   // the file system's own serial (see FileSystemSerial.h), 0 for none
};

// What libblkid reads from the superblock of a device or image file.
struct FileSystemInfo {
    std::string type;
    std::string label;
    std::string uuid;
    DWORD serial = 0;
};

// Null when the file cannot be read or holds no file system libblkid knows.
std::optional<FileSystemInfo> ProbeFileSystem(const char* path);

// Kind from udev. With withLabel, also the label, file-system UUID, type and
// serial from the superblock through libblkid, or from udev's database when the device cannot
// be read (an ordinary user may not read a disk directly); reading the disk is
// left out otherwise, since it may have to spin up.
BlockDeviceInfo ProbeBlockDevice(dev_t device, bool withLabel);

} // namespace fs
