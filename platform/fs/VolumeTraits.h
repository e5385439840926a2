#pragma once
// How a mounted file system presents itself to the callers: its drive type,
// whether it folds the case of names, and its serial number.

#include "platform/fs/BlockDevice.h"
#include "platform/types/WinTypes.h"

#include <string_view>

namespace fs {

bool IsRemoteFileSystem(std::string_view fsType) noexcept;
// The kernel's own file systems (/proc, /sys, cgroups, ...), which hold no files of the user's.
bool IsSystemFileSystem(std::string_view fsType) noexcept;

// DRIVE_* for a file system of that type on that device.
UINT ClassifyDrive(std::string_view fsType, const BlockDeviceInfo& device) noexcept;

// options: the mount's and the file system's option lists.
bool NamesFoldCase(std::string_view fsType, std::string_view options) noexcept;

// The hexadecimal digits of a UUID folded to 32 bits by exclusive or of 8-digit
// groups from the right, so "1A2B-3C4D" gives 0x1A2B3C4D; without a UUID a hash
// of the source (and, for local volumes, the mount point). Never 0, which
// callers read as "no serial".
DWORD VolumeSerial(std::string_view uuid, std::string_view source, std::string_view mountPoint,
                   bool remote) noexcept;

} // namespace fs
