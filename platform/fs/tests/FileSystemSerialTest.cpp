#include "platform/fs/FileSystemSerial.h"

#include "platform/fs/BlockDevice.h"
#include "platform/fs/tests/FsTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

using fstest::TempFolder;
namespace stdfs = fstest::stdfs;

using Bytes = std::vector<unsigned char>;

constexpr std::size_t kSector = 512;
constexpr std::size_t kDiscSector = 2048;

void Put(Bytes& bytes, std::size_t at, std::string_view text)
{
    std::memcpy(&bytes[at], text.data(), text.size());
}

void Put32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

void Put16(Bytes& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<unsigned char>(value);
    bytes[at + 1] = static_cast<unsigned char>(value >> 8);
}

// A 1.44 MB FAT12 floppy: boot sector, two FATs and a root folder that holds
// the volume label.
Bytes Fat12Image(std::uint32_t serial)
{
    Bytes image(2880 * kSector);
    Put(image, 0, "\xEB\x3C\x90MSDOS5.0");
    Put16(image, 0x0B, 512); // bytes per sector
    image[0x0D] = 1;         // sectors per cluster
    Put16(image, 0x0E, 1);   // reserved sectors
    image[0x10] = 2;         // FATs
    Put16(image, 0x11, 224); // root entries
    Put16(image, 0x13, 2880);
    image[0x15] = 0xF0;
    Put16(image, 0x16, 9); // sectors per FAT
    Put16(image, 0x18, 18);
    Put16(image, 0x1A, 2);
    image[0x26] = 0x29;
    Put32(image, 0x27, serial);
    Put(image, 0x2B, "CARD       FAT12   ");
    image[510] = 0x55;
    image[511] = 0xAA;
    for (const std::size_t fat : {1, 10})
        Put(image, fat * kSector, "\xF0\xFF\xFF");
    Put(image, 19 * kSector, "HOLIDAY    \x08");
    return image;
}

Bytes Fat32BootSector(std::uint32_t serial)
{
    Bytes sector(kSector);
    Put32(sector, 0x24, 1000); // 32-bit FAT size; the 16-bit one at 0x16 stays 0
    sector[0x42] = 0x29;
    Put32(sector, 0x43, serial);
    return sector;
}

Bytes ExFatBootSector(std::uint32_t serial)
{
    Bytes sector(kSector);
    Put(sector, 3, "EXFAT   ");
    Put32(sector, 0x64, serial);
    return sector;
}

Bytes NtfsBootSector(std::uint64_t serial)
{
    Bytes sector(kSector);
    Put(sector, 3, "NTFS    ");
    Put32(sector, 0x48, static_cast<std::uint32_t>(serial));
    Put32(sector, 0x4C, static_cast<std::uint32_t>(serial >> 32));
    return sector;
}

// A disc with a primary volume descriptor named HOLIDAY and the set's terminator.
Bytes DiscImage()
{
    Bytes image(36 * kDiscSector);
    const std::size_t primary = 16 * kDiscSector;
    Put(image, primary, "\x01" "CD001\x01");
    Put(image, primary + 8, std::string(32, ' '));
    Put(image, primary + 40, "HOLIDAY" + std::string(25, ' '));
    Put(image, primary + kDiscSector, "\xFF" "CD001\x01");
    return image;
}

stdfs::path WriteImage(const TempFolder& folder, const std::string& name, const Bytes& bytes)
{
    const stdfs::path path = folder / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

DWORD SerialOf(const stdfs::path& image, std::string_view fsType)
{
    const int fd = ::open(image.c_str(), O_RDONLY | O_CLOEXEC);
    const DWORD serial = fs::ReadFileSystemSerial(fd, fsType);
    ::close(fd);
    return serial;
}

TEST(FsFileSystemSerial, BootSectorsAndDiscDescriptorsGiveTheirSerials)
{
    TempFolder folder;
    Bytes unmarked = Fat12Image(0x1A2B3C4D);
    unmarked[0x26] = 0; // an old boot sector without the extended record
    struct Case {
        const char* name;
        Bytes image;
        const char* fsType;
        DWORD serial;
    };
    const Case cases[] = {
        {"fat12", Fat12Image(0x1A2B3C4D), "vfat", 0x1A2B3C4D},
        {"fat32", Fat32BootSector(0xDEADBEEF), "vfat", 0xDEADBEEF},
        {"unmarked fat", unmarked, "vfat", 0},
        {"exfat", ExFatBootSector(0x00C0FFEE), "exfat", 0x00C0FFEE},
        {"ntfs", NtfsBootSector(0x0123456789ABCDEFull), "ntfs", 0x89ABCDEF},
        // The sum of the descriptor's bytes, four byte-wide lanes, first lane highest.
        {"disc", DiscImage(), "iso9660", 0x7DC4AA59},
        {"disc read as ntfs", DiscImage(), "ntfs", 0},
        {"ext4", NtfsBootSector(1), "ext4", 0},
        {"empty", Bytes(16), "vfat", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SerialOf(WriteImage(folder, c.name, c.image), c.fsType), c.serial);
    }
}

TEST(FsFileSystemSerial, UuidTextGivesTheSameSerial)
{
    struct Case {
        const char* fsType;
        const char* uuid;
        DWORD serial;
    };
    const Case cases[] = {
        {"vfat", "1A2B-3C4D", 0x1A2B3C4D}, {"exfat", "00C0-FFEE", 0x00C0FFEE},
        {"ntfs", "0123456789ABCDEF", 0x89ABCDEF}, {"ext4", "1A2B-3C4D", 0},
        {"vfat", "1A2B3C4D", 0}, {"iso9660", "2024-05-01-10-00-00-00", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fsType) + " " + c.uuid);
        EXPECT_EQ(fs::SerialFromUuid(c.fsType, c.uuid), c.serial);
    }
}

TEST(FsFileSystemSerial, ProbingAnImageGivesTypeLabelAndSerial)
{
    TempFolder folder;
    const auto card = fs::ProbeFileSystem(WriteImage(folder, "card.img", Fat12Image(0x0012ABCD)).c_str());
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->type, "vfat");
    EXPECT_EQ(card->label, "HOLIDAY");
    EXPECT_EQ(card->uuid, "0012-ABCD");
    EXPECT_EQ(card->serial, 0x0012ABCDu);

    const auto disc = fs::ProbeFileSystem(WriteImage(folder, "disc.iso", DiscImage()).c_str());
    ASSERT_TRUE(disc.has_value());
    EXPECT_EQ(disc->type, "iso9660");
    EXPECT_EQ(disc->label, "HOLIDAY");
    EXPECT_EQ(disc->serial, 0x7DC4AA59u);

    EXPECT_FALSE(fs::ProbeFileSystem(WriteImage(folder, "nothing.bin", Bytes(64 * 1024)).c_str()).has_value());
    EXPECT_FALSE(fs::ProbeFileSystem((folder / "missing.img").c_str()).has_value());
}

} // namespace
