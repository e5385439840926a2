#include "platform/fs/FileSystemSerial.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fs {
namespace {

constexpr std::size_t kBootSector = 512;
constexpr off_t kDescriptorOffset = 16 * 2048;
constexpr std::size_t kDescriptorSize = 2048;

DWORD Little32(const unsigned char* bytes)
{
    return DWORD(bytes[0]) | DWORD(bytes[1]) << 8 | DWORD(bytes[2]) << 16 | DWORD(bytes[3]) << 24;
}

template <std::size_t N>
bool ReadAt(int fd, off_t offset, std::array<unsigned char, N>& bytes)
{
    return ::pread(fd, bytes.data(), N, offset) == static_cast<ssize_t>(N);
}

// FAT12/16 keep the extended boot record at 0x26, FAT32 (no 16-bit FAT size)
// at 0x42; its signature says whether the serial after it is there.
DWORD FatSerial(const std::array<unsigned char, kBootSector>& sector)
{
    const bool fat32 = sector[0x16] == 0 && sector[0x17] == 0;
    const std::size_t record = fat32 ? 0x42 : 0x26;
    const bool present = sector[record] == 0x29 || sector[record] == 0x28;
    return present ? Little32(&sector[record + 1]) : 0;
}

// The descriptor's bytes summed into four byte-wide lanes, the first lane
// giving the most significant byte.
DWORD DescriptorChecksum(const std::array<unsigned char, kDescriptorSize>& descriptor)
{
    std::array<unsigned char, 4> lanes{};
    for (std::size_t i = 0; i < descriptor.size(); ++i)
        lanes[i % 4] = static_cast<unsigned char>(lanes[i % 4] + descriptor[i]);
    return DWORD(lanes[0]) << 24 | DWORD(lanes[1]) << 16 | DWORD(lanes[2]) << 8 | DWORD(lanes[3]);
}

DWORD HexDigits(std::string_view digits)
{
    const std::string text(digits);
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 16);
    return end == text.c_str() + text.size() ? static_cast<DWORD>(value) : 0;
}

} // namespace

DWORD ReadFileSystemSerial(int fd, std::string_view fsType)
{
    if (fsType == "iso9660") {
        std::array<unsigned char, kDescriptorSize> descriptor{};
        const bool primary = ReadAt(fd, kDescriptorOffset, descriptor) && descriptor[0] == 1 &&
                             std::string_view(reinterpret_cast<const char*>(&descriptor[1]), 5) == "CD001";
        return primary ? DescriptorChecksum(descriptor) : 0;
    }
    std::array<unsigned char, kBootSector> sector{};
    if ((fsType != "vfat" && fsType != "exfat" && fsType != "ntfs") || !ReadAt(fd, 0, sector))
        return 0;
    if (fsType == "vfat")
        return FatSerial(sector);
    return Little32(&sector[fsType == "exfat" ? 0x64 : 0x48]);
}

DWORD SerialFromUuid(std::string_view fsType, std::string_view uuid)
{
    if ((fsType == "vfat" || fsType == "exfat") && uuid.size() == 9 && uuid[4] == '-')
        return HexDigits(uuid.substr(0, 4)) << 16 | HexDigits(uuid.substr(5));
    if (fsType == "ntfs" && uuid.size() == 16)
        return HexDigits(uuid.substr(8));
    return 0;
}

} // namespace fs
