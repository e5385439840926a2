#include "platform/fs/Volume.h"

#include "platform/fs/BlockDevice.h"
#include "platform/fs/FsError.h"
#include "platform/fs/MountTable.h"
#include "platform/fs/PathText.h"
#include "platform/fs/VolumeTraits.h"
#include "platform/text/Utf.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <limits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

namespace {

enum class Missing { Fails, AskParent };

// The path with symbolic links resolved; with AskParent a missing path is
// replaced by its nearest existing ancestor.
std::optional<std::string> ResolvedPath(LPCWSTR fileName, Missing missing)
{
    const auto native = fileName ? fs::NativePath(fileName) : std::optional<std::string>(".");
    if (!native)
        return std::nullopt;
    std::string path = fs::AbsolutePath(*native);
    for (;;) {
        const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
        if (real)
            return std::string(real.get());
        const bool absent = errno == ENOENT || errno == ENOTDIR;
        if (!absent || missing == Missing::Fails || path == "/") {
            fs::ReportErrno(errno, path);
            return std::nullopt;
        }
        path = fs::ParentFolder(path);
    }
}

std::optional<fs::MountEntry> VolumeOf(LPCWSTR fileName, Missing missing)
{
    const auto path = ResolvedPath(fileName, missing);
    if (!path)
        return std::nullopt;
    const std::vector<fs::MountEntry> table = fs::ReadMountTable();
    const fs::MountEntry* mount = fs::FindMount(table, *path);
    if (mount == nullptr) {
        fs::Fail(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    return *mount;
}

// The block device under a mount: its own numbers, or, for file systems that
// show an anonymous device (btrfs), the device node named as its source.
fs::BlockDeviceInfo DeviceOf(const fs::MountEntry& mount, bool withLabel)
{
    if (mount.major != 0)
        return fs::ProbeBlockDevice(makedev(mount.major, mount.minor), withLabel);
    struct stat st {};
    if (mount.source.rfind("/dev/", 0) == 0 && ::stat(mount.source.c_str(), &st) == 0 && S_ISBLK(st.st_mode))
        return fs::ProbeBlockDevice(st.st_rdev, withLabel);
    return {};
}

// Copies as much of text as fits, never splitting a surrogate pair.
void CopyCut(std::string_view utf8, LPWSTR buffer, DWORD size)
{
    if (buffer == nullptr || size == 0)
        return;
    std::u16string text = text::ToUtf16(utf8);
    if (text.size() >= size)
        text.resize(text::CutLength(text, size - 1));
    fs::CopyToBuffer(text, buffer, size);
}

bool StatVolume(LPCWSTR directoryName, struct statvfs& stats)
{
    const auto native = directoryName ? fs::NativePath(directoryName) : std::optional<std::string>(".");
    if (!native)
        return false;
    if (::statvfs(native->c_str(), &stats) == 0)
        return true;
    fs::ReportErrno(errno, *native);
    return false;
}

DWORD Clusters(fsblkcnt_t count)
{
    return static_cast<DWORD>(std::min<fsblkcnt_t>(count, std::numeric_limits<DWORD>::max()));
}

} // namespace

BOOL GetVolumePathNameW(LPCWSTR fileName, LPWSTR volumePathName, DWORD bufferLength)
{
    if (fileName == nullptr)
        return fs::Fail(ERROR_INVALID_PARAMETER);
    const auto mount = VolumeOf(fileName, Missing::AskParent);
    if (!mount)
        return FALSE;
    std::string root = mount->mountPoint;
    if (root.back() != '/')
        root += '/';
    const std::u16string wide = text::ToUtf16(root);
    if (fs::CopyToBuffer(wide, volumePathName, bufferLength) != wide.size())
        return fs::Fail(ERROR_FILENAME_EXCED_RANGE);
    return TRUE;
}

UINT GetDriveTypeW(LPCWSTR rootPathName)
{
    const auto mount = VolumeOf(rootPathName, Missing::Fails);
    if (!mount)
        return DRIVE_NO_ROOT_DIR;
    return fs::ClassifyDrive(mount->fsType, DeviceOf(*mount, false));
}

BOOL GetVolumeInformationW(LPCWSTR rootPathName, LPWSTR volumeNameBuffer, DWORD volumeNameSize,
                           LPDWORD volumeSerialNumber, LPDWORD maximumComponentLength, LPDWORD fileSystemFlags,
                           LPWSTR fileSystemNameBuffer, DWORD fileSystemNameSize)
{
    const auto mount = VolumeOf(rootPathName, Missing::Fails);
    if (!mount)
        return FALSE;
    struct statvfs stats {};
    if (::statvfs(mount->mountPoint.c_str(), &stats) != 0) {
        fs::ReportErrno(errno, mount->mountPoint);
        return FALSE;
    }
    const fs::BlockDeviceInfo device = DeviceOf(*mount, true);
    const bool remote = fs::IsRemoteFileSystem(mount->fsType);
    CopyCut(device.label, volumeNameBuffer, volumeNameSize);
    CopyCut(mount->fsType, fileSystemNameBuffer, fileSystemNameSize);
    if (volumeSerialNumber)
        *volumeSerialNumber =
            device.serial ? device.serial : fs::VolumeSerial(device.uuid, mount->source, mount->mountPoint, remote);
    if (maximumComponentLength)
        *maximumComponentLength = static_cast<DWORD>(stats.f_namemax);
    if (fileSystemFlags) {
        const bool folds = fs::NamesFoldCase(mount->fsType, mount->mountOptions + "," + mount->superOptions);
        *fileSystemFlags = FILE_CASE_PRESERVED_NAMES | FILE_UNICODE_ON_DISK |
                           (folds ? 0 : FILE_CASE_SENSITIVE_SEARCH) |
                           ((stats.f_flag & ST_RDONLY) ? FILE_READ_ONLY_VOLUME : 0);
    }
    return TRUE;
}

BOOL GetDiskFreeSpaceExW(LPCWSTR directoryName, PULARGE_INTEGER freeBytesAvailableToCaller,
                         PULARGE_INTEGER totalNumberOfBytes, PULARGE_INTEGER totalNumberOfFreeBytes)
{
    struct statvfs stats {};
    if (!StatVolume(directoryName, stats))
        return FALSE;
    const ULONGLONG unit = stats.f_frsize;
    if (freeBytesAvailableToCaller)
        freeBytesAvailableToCaller->QuadPart = stats.f_bavail * unit;
    if (totalNumberOfBytes)
        totalNumberOfBytes->QuadPart = stats.f_blocks * unit;
    if (totalNumberOfFreeBytes)
        totalNumberOfFreeBytes->QuadPart = stats.f_bfree * unit;
    return TRUE;
}

BOOL GetDiskFreeSpaceW(LPCWSTR rootPathName, LPDWORD sectorsPerCluster, LPDWORD bytesPerSector,
                       LPDWORD numberOfFreeClusters, LPDWORD totalNumberOfClusters)
{
    constexpr DWORD kSector = 512;
    struct statvfs stats {};
    if (!StatVolume(rootPathName, stats))
        return FALSE;
    if (sectorsPerCluster)
        *sectorsPerCluster = std::max<DWORD>(1, static_cast<DWORD>(stats.f_frsize / kSector));
    if (bytesPerSector)
        *bytesPerSector = kSector;
    if (numberOfFreeClusters)
        *numberOfFreeClusters = Clusters(stats.f_bavail);
    if (totalNumberOfClusters)
        *totalNumberOfClusters = Clusters(stats.f_blocks);
    return TRUE;
}
