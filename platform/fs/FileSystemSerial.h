#pragma once
// The 32-bit serial numbers that FAT, exFAT and NTFS volumes keep in their
// boot sectors and that discs get from a checksum of their primary volume
// descriptor: the numbers catalogues store ("%08X") to know a card or a disc
// again wherever it is mounted.

#include "platform/types/WinTypes.h"

#include <string_view>

namespace fs {

// Read from the start of a device or image holding a file system of type
// fsType ("vfat", "exfat", "ntfs", "iso9660", as libblkid names them). 0 when
// the type keeps no such serial or the sectors cannot be read.
DWORD ReadFileSystemSerial(int fd, std::string_view fsType);

// The same number from the UUID text that libblkid and udev show for those
// file systems ("1A2B-3C4D"; sixteen digits for NTFS, whose last eight are the
// serial), for when the device cannot be read. 0 for other types.
DWORD SerialFromUuid(std::string_view fsType, std::string_view uuid);

} // namespace fs
