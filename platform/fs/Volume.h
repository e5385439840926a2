#pragma once
// Volumes and drives. A volume is a mounted file system; its root is the mount
// point, which these calls accept with or without a trailing separator and
// which callers may also name by any path inside the volume.

#include "platform/types/WinTypes.h"

inline constexpr UINT DRIVE_UNKNOWN = 0;
inline constexpr UINT DRIVE_NO_ROOT_DIR = 1;
inline constexpr UINT DRIVE_REMOVABLE = 2;
inline constexpr UINT DRIVE_FIXED = 3;
inline constexpr UINT DRIVE_REMOTE = 4;
inline constexpr UINT DRIVE_CDROM = 5;
inline constexpr UINT DRIVE_RAMDISK = 6;

inline constexpr DWORD FILE_CASE_SENSITIVE_SEARCH = 0x00000001u;
inline constexpr DWORD FILE_CASE_PRESERVED_NAMES = 0x00000002u;
inline constexpr DWORD FILE_UNICODE_ON_DISK = 0x00000004u;
inline constexpr DWORD FILE_READ_ONLY_VOLUME = 0x00080000u;

// The mount point that holds a path, with a trailing separator ("/" or
// "/media/u/CARD/"). The path need not exist; its nearest existing ancestor
// decides. ERROR_FILENAME_EXCED_RANGE when the buffer is too small.
BOOL GetVolumePathNameW(LPCWSTR fileName, LPWSTR volumePathName, DWORD bufferLength);

// DRIVE_REMOTE for network file systems, DRIVE_CDROM for disc file systems and
// optical drives, DRIVE_RAMDISK for memory file systems, DRIVE_REMOVABLE for
// USB sticks and memory cards, DRIVE_UNKNOWN for the system's own file systems
// (/proc, /sys, ...), DRIVE_FIXED for the others; DRIVE_NO_ROOT_DIR for a path
// that does not exist. Null means the current folder.
UINT GetDriveTypeW(LPCWSTR rootPathName);

// Label, serial number, longest name, FILE_* flags and file-system type
// ("ext4", "vfat", "nfs4", ...). FAT, exFAT and NTFS volumes give the serial
// of their boot sector and discs the checksum of their primary volume
// descriptor (see FileSystemSerial.h); other volumes their file system's UUID
// folded to 32 bits, or, for a volume without one, a hash of its source and
// mount point (its source alone for network volumes, which keeps it stable
// over reconnections). Names are compared without regard to case (no FILE_CASE_SENSITIVE_SEARCH) on vfat,
// exfat and network shares mounted with "nocase". A label or type longer than
// its buffer is cut to fit: they are for display, and the rest of the answer
// still counts. Null buffers and pointers are skipped.
BOOL GetVolumeInformationW(LPCWSTR rootPathName, LPWSTR volumeNameBuffer, DWORD volumeNameSize,
                           LPDWORD volumeSerialNumber, LPDWORD maximumComponentLength, LPDWORD fileSystemFlags,
                           LPWSTR fileSystemNameBuffer, DWORD fileSystemNameSize);

// Bytes free to this user, total bytes and free bytes of the volume that holds
// directoryName (null: the current folder). Null pointers are skipped.
BOOL GetDiskFreeSpaceExW(LPCWSTR directoryName, PULARGE_INTEGER freeBytesAvailableToCaller,
                         PULARGE_INTEGER totalNumberOfBytes, PULARGE_INTEGER totalNumberOfFreeBytes);

// The volume that holds rootPathName (null: the current folder) in clusters of
// its fragment size counted in 512-byte sectors: a drive whose medium is gone
// has no clusters. Counts beyond 32 bits are cut to the largest 32-bit value.
// Null pointers are skipped.
BOOL GetDiskFreeSpaceW(LPCWSTR rootPathName, LPDWORD sectorsPerCluster, LPDWORD bytesPerSector,
                       LPDWORD numberOfFreeClusters, LPDWORD totalNumberOfClusters);
