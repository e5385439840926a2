#include "platform/fs/Volume.h"

#include "platform/fs/MountTable.h"
#include "platform/fs/VolumeTraits.h"
#include "platform/fs/tests/FsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>

namespace {

using fstest::TempFolder;
using fstest::Wide;
namespace stdfs = fstest::stdfs;

constexpr const char* kMountInfo =
    "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
    "28 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw,discard\n"
    "this line is not a mount\n"
    "40 28 8:17 / /media/u/MY\\040CARD rw,nosuid shared:7 master:2 - vfat /dev/sdb1 rw,codepage=437\n"
    "41 28 0:50 / /mnt/share ro - cifs //server/photos rw,nocase,vers=3.1.1\n"
    "42 28 0:51 / /media tmpfs rw - tmpfs tmpfs rw\n"
    "43 28 0:52 / /media tmpfs rw - tmpfs second rw\n";

TEST(FsMountTable, ParsesEntriesWithEscapesAndOptionalFields)
{
    const std::vector<fs::MountEntry> table = fs::ParseMountInfo(kMountInfo);
    ASSERT_EQ(table.size(), 6u);
    EXPECT_EQ(table[1].mountPoint, "/");
    EXPECT_EQ(table[1].fsType, "ext4");
    EXPECT_EQ(table[1].source, "/dev/vda");
    EXPECT_EQ(table[1].major, 254u);
    EXPECT_EQ(table[2].mountPoint, "/media/u/MY CARD");
    EXPECT_EQ(table[2].fsType, "vfat");
    EXPECT_EQ(table[2].minor, 17u);
    EXPECT_EQ(table[3].mountOptions, "ro");
    EXPECT_TRUE(fs::HasOption(table[3].superOptions, "nocase"));
    EXPECT_FALSE(fs::HasOption(table[3].superOptions, "case"));
}

TEST(FsMountTable, TheDeepestMountHoldingAPathIsItsRoot)
{
    const std::vector<fs::MountEntry> table = fs::ParseMountInfo(kMountInfo);
    struct Case {
        const char* path;
        const char* root;
        const char* source;
    };
    const Case cases[] = {
        {"/", "/", "/dev/vda"},
        {"/home/u/Pictures", "/", "/dev/vda"},
        {"/proc", "/proc", "proc"},
        {"/processes", "/", "/dev/vda"},
        {"/media/u/MY CARD/DCIM/100", "/media/u/MY CARD", "/dev/sdb1"},
        {"/media/u/MY CARDS", "/media", "second"}, // the later of two mounts on one point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const fs::MountEntry* mount = fs::FindMount(table, c.path);
        ASSERT_NE(mount, nullptr);
        EXPECT_EQ(mount->mountPoint, c.root);
        EXPECT_EQ(mount->source, c.source);
    }
}

TEST(FsVolumeTraits, DriveTypeFollowsFileSystemAndDevice)
{
    fs::BlockDeviceInfo plain;
    plain.found = true;
    fs::BlockDeviceInfo stick = plain;
    stick.removable = true;
    fs::BlockDeviceInfo disc = plain;
    disc.optical = true;
    struct Case {
        const char* fsType;
        fs::BlockDeviceInfo device;
        UINT type;
    };
    const Case cases[] = {
        {"nfs4", {}, DRIVE_REMOTE},         {"cifs", {}, DRIVE_REMOTE},       {"fuse.sshfs", {}, DRIVE_REMOTE},
        {"9p", {}, DRIVE_REMOTE},           {"fuse.gvfsd-fuse", {}, DRIVE_REMOTE}, {"iso9660", plain, DRIVE_CDROM},  {"udf", {}, DRIVE_CDROM},
        {"ext4", disc, DRIVE_CDROM},        {"tmpfs", {}, DRIVE_RAMDISK},     {"proc", {}, DRIVE_UNKNOWN},
        {"cgroup2", {}, DRIVE_UNKNOWN},     {"vfat", stick, DRIVE_REMOVABLE}, {"exfat", stick, DRIVE_REMOVABLE},
        {"ext4", plain, DRIVE_FIXED},       {"overlay", {}, DRIVE_FIXED},     {"btrfs", plain, DRIVE_FIXED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fsType);
        EXPECT_EQ(fs::ClassifyDrive(c.fsType, c.device), c.type);
    }
}

TEST(FsVolumeTraits, CaseFoldingFileSystems)
{
    struct Case {
        const char* fsType;
        const char* options;
        bool folds;
    };
    const Case cases[] = {
        {"vfat", "rw", true},           {"exfat", "rw", true},  {"cifs", "rw,nocase", true},
        {"cifs", "rw,vers=3", false},   {"ext4", "nocase", false}, {"ntfs3", "rw", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fsType);
        EXPECT_EQ(fs::NamesFoldCase(c.fsType, c.options), c.folds);
    }
}

TEST(FsVolumeTraits, SerialsFoldTheUuidOrHashTheSource)
{
    EXPECT_EQ(fs::VolumeSerial("1A2B-3C4D", "/dev/sdb1", "/media/card", false), 0x1A2B3C4Du);
    EXPECT_EQ(fs::VolumeSerial("c0ffee00-1111-2222-3333-444455556666", "", "", false),
              0xc0ffee00u ^ 0x11112222u ^ 0x33334444u ^ 0x55556666u);
    EXPECT_EQ(fs::VolumeSerial("0000-0000", "", "", false), 1u);

    const DWORD share = fs::VolumeSerial("", "//server/photos", "/mnt/a", true);
    EXPECT_EQ(fs::VolumeSerial("", "//server/photos", "/mnt/b", true), share);
    EXPECT_NE(fs::VolumeSerial("", "//server/other", "/mnt/a", true), share);
    EXPECT_NE(fs::VolumeSerial("", "tmpfs", "/run", false), fs::VolumeSerial("", "tmpfs", "/dev/shm", false));
    EXPECT_NE(share, 0u);
}

std::u16string VolumePath(const std::u16string& path)
{
    WCHAR buffer[MAX_PATH];
    return GetVolumePathNameW(path.c_str(), buffer, MAX_PATH) ? std::u16string(buffer) : std::u16string(u"failed");
}

TEST(FsVolume, RootOfAPathIsItsMountPoint)
{
    EXPECT_EQ(VolumePath(u"/proc/self/status"), u"/proc/");
    EXPECT_EQ(VolumePath(u"/"), u"/");

    TempFolder folder;
    const std::u16string root = VolumePath(Wide(folder.Path()));
    ASSERT_NE(root, u"failed");
    const std::string native = text::ToUtf8(root);
    EXPECT_EQ(stdfs::canonical(folder.Path()).string().rfind(native, 0), 0u);
    struct stat rootStat {};
    struct stat folderStat {};
    ::stat(native.c_str(), &rootStat);
    ::stat(folder.Path().c_str(), &folderStat);
    EXPECT_EQ(rootStat.st_dev, folderStat.st_dev);
    // A path that does not exist yet lies on the volume of its nearest ancestor.
    EXPECT_EQ(VolumePath(Wide(folder / "not" / "yet")), root);

    WCHAR tiny[2];
    EXPECT_FALSE(GetVolumePathNameW(u"/proc/self", tiny, 2));
    EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);
}

TEST(FsVolume, DriveTypesOfSystemFolders)
{
    EXPECT_EQ(GetDriveTypeW(u"/proc"), DRIVE_UNKNOWN);
    EXPECT_EQ(GetDriveTypeW(u"/proc/self/status"), DRIVE_UNKNOWN);
    EXPECT_EQ(GetDriveTypeW(u"/no/such/path"), DRIVE_NO_ROOT_DIR);
    struct statfs shm {};
    if (::statfs("/dev/shm", &shm) != 0 || shm.f_type != TMPFS_MAGIC)
        GTEST_SKIP() << "/dev/shm is not a tmpfs here";
    EXPECT_EQ(GetDriveTypeW(u"/dev/shm"), DRIVE_RAMDISK);
    EXPECT_EQ(GetDriveTypeW(u"/dev/shm/"), DRIVE_RAMDISK);
}

TEST(FsVolume, InformationOfTheRootVolume)
{
    const std::vector<fs::MountEntry> table = fs::ReadMountTable();
    const fs::MountEntry* root = fs::FindMount(table, "/");
    ASSERT_NE(root, nullptr);
    WCHAR label[64];
    WCHAR fsName[64];
    DWORD serial = 0;
    DWORD longest = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetVolumeInformationW(u"/", label, 64, &serial, &longest, &flags, fsName, 64));
    EXPECT_EQ(text::ToUtf8(fsName), root->fsType);
    EXPECT_NE(serial, 0u);
    EXPECT_EQ(longest, 255u);
    EXPECT_EQ((flags & FILE_CASE_SENSITIVE_SEARCH) != 0, !fs::NamesFoldCase(root->fsType, root->superOptions));

    // The same answer through any path on the volume, and buffers too small are cut.
    DWORD again = 0;
    WCHAR cut[1];
    WCHAR shortName[3];
    ASSERT_TRUE(GetVolumeInformationW(u"/etc", cut, 1, &again, nullptr, nullptr, shortName, 3));
    EXPECT_EQ(again, serial);
    EXPECT_EQ(cut[0], u'\0');
    EXPECT_EQ(std::u16string(shortName), text::ToUtf16(root->fsType.substr(0, 2)));

    EXPECT_FALSE(GetVolumeInformationW(u"/no/such/path", nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(FsVolume, FreeSpaceOfTheTempFolder)
{
    TempFolder folder;
    ULARGE_INTEGER available {};
    ULARGE_INTEGER total {};
    ULARGE_INTEGER free {};
    ASSERT_TRUE(GetDiskFreeSpaceExW(Wide(folder.Path()).c_str(), &available, &total, &free));
    EXPECT_GT(total.QuadPart, 0u);
    EXPECT_LE(available.QuadPart, free.QuadPart);
    EXPECT_LE(free.QuadPart, total.QuadPart);
    EXPECT_FALSE(GetDiskFreeSpaceExW(Wide(folder / "missing" / "deeper").c_str(), &available, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(FsVolume, ClustersTellWhetherAVolumeHoldsAnything)
{
    TempFolder folder;
    DWORD sectors = 0;
    DWORD bytes = 0;
    DWORD free = 0;
    DWORD total = 0;
    ASSERT_TRUE(GetDiskFreeSpaceW(Wide(folder.Path()).c_str(), &sectors, &bytes, &free, &total));
    ULARGE_INTEGER totalBytes {};
    ASSERT_TRUE(GetDiskFreeSpaceExW(Wide(folder.Path()).c_str(), nullptr, &totalBytes, nullptr));
    EXPECT_EQ(bytes, 512u);
    EXPECT_GT(total, 0u);
    EXPECT_LE(free, total);
    EXPECT_EQ(total, std::min<ULONGLONG>(totalBytes.QuadPart / (ULONGLONG(sectors) * bytes), 0xFFFFFFFFull));

    // A file system that stores nothing, as a drive without its medium.
    ASSERT_TRUE(GetDiskFreeSpaceW(u"/proc", nullptr, nullptr, nullptr, &total));
    EXPECT_EQ(total, 0u);
    EXPECT_FALSE(GetDiskFreeSpaceW(Wide(folder / "missing").c_str(), nullptr, nullptr, nullptr, &total));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

} // namespace
