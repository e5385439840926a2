#pragma once
// What the system knows about the block device under a mounted file system.

#include <string>
#include <sys/types.h>

namespace fs {

struct BlockDeviceInfo {
    bool found = false;     // udev knows the device
    bool removable = false; // USB stick, memory card
    bool optical = false;
    std::string label;
    std::string uuid;
};

// Kind from udev. With withLabel, also the label and file-system UUID from the
// superblock through libblkid, or from udev's database when the device cannot
// be read (an ordinary user may not read a disk directly); reading the disk is
// left out otherwise, since it may have to spin up.
BlockDeviceInfo ProbeBlockDevice(dev_t device, bool withLabel);

} // namespace fs
