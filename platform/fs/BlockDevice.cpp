#include "platform/fs/BlockDevice.h"

#include "platform/fs/FileSystemSerial.h"

#include <blkid/blkid.h>
#include <cstdlib>
#include <libudev.h>
#include <memory>
#include <string_view>

namespace fs {
namespace {

using UdevContext = std::unique_ptr<udev, decltype(&udev_unref)>;
using UdevDevice = std::unique_ptr<udev_device, decltype(&udev_device_unref)>;

std::string_view Text(const char* value)
{
    return value ? std::string_view(value) : std::string_view();
}

std::string_view Property(udev_device* device, const char* name)
{
    return Text(udev_device_get_property_value(device, name));
}

std::string_view Attribute(udev_device* device, const char* name)
{
    return Text(udev_device_get_sysattr_value(device, name));
}

// udev's "\x20"-style escapes in encoded values.
std::string Decode(std::string_view encoded)
{
    std::string out;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == '\\' && i + 3 < encoded.size() && encoded[i + 1] == 'x') {
            const std::string digits(encoded.substr(i + 2, 2));
            char* end = nullptr;
            const long value = std::strtol(digits.c_str(), &end, 16);
            if (end == digits.c_str() + 2) {
                out.push_back(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        out.push_back(encoded[i]);
    }
    return out;
}

// The whole disk that a partition belongs to (the device itself otherwise).
udev_device* DiskOf(udev_device* device)
{
    if (Text(udev_device_get_devtype(device)) != "partition")
        return device;
    udev_device* disk = udev_device_get_parent_with_subsystem_devtype(device, "block", "disk");
    return disk ? disk : device;
}

bool IsSdCard(udev_device* disk)
{
    udev_device* card = udev_device_get_parent_with_subsystem_devtype(disk, "mmc", nullptr);
    return card != nullptr && Attribute(card, "type") == "SD";
}

} // namespace

std::optional<FileSystemInfo> ProbeFileSystem(const char* path)
{
    blkid_probe probe = path ? blkid_new_probe_from_filename(path) : nullptr;
    if (probe == nullptr)
        return std::nullopt;
    blkid_probe_enable_superblocks(probe, 1);
    blkid_probe_set_superblocks_flags(probe, BLKID_SUBLKS_LABEL | BLKID_SUBLKS_UUID | BLKID_SUBLKS_TYPE);
    std::optional<FileSystemInfo> info;
    if (blkid_do_safeprobe(probe) == 0) {
        info.emplace();
        const auto lookUp = [&](const char* name, std::string& value) {
            const char* found = nullptr;
            if (blkid_probe_lookup_value(probe, name, &found, nullptr) == 0)
                value = found;
        };
        lookUp("TYPE", info->type);
        lookUp("LABEL", info->label);
        lookUp("UUID", info->uuid);
        info->serial = ReadFileSystemSerial(blkid_probe_get_fd(probe), info->type);
    }
    blkid_free_probe(probe);
    return info;
}

BlockDeviceInfo ProbeBlockDevice(dev_t device, bool withLabel)
{
    BlockDeviceInfo info;
    const UdevContext context(udev_new(), udev_unref);
    if (!context)
        return info;
    const UdevDevice node(udev_device_new_from_devnum(context.get(), 'b', device), udev_device_unref);
    if (!node)
        return info;
    info.found = true;
    udev_device* disk = DiskOf(node.get());
    info.optical = Text(udev_device_get_sysname(disk)).substr(0, 2) == "sr" || Property(node.get(), "ID_CDROM") == "1";
    info.removable = Attribute(disk, "removable") == "1" || Property(node.get(), "ID_DRIVE_FLASH_SD") == "1" ||
                     IsSdCard(disk);
    if (!withLabel)
        return info;
    if (const auto fileSystem = ProbeFileSystem(udev_device_get_devnode(node.get()))) {
        info.label = fileSystem->label;
        info.uuid = fileSystem->uuid;
        info.fsType = fileSystem->type;
        info.serial = fileSystem->serial;
    } else {
        info.label = Decode(Property(node.get(), "ID_FS_LABEL_ENC"));
        info.uuid = std::string(Property(node.get(), "ID_FS_UUID"));
        info.fsType = std::string(Property(node.get(), "ID_FS_TYPE"));
        // A disc's checksum needs its sectors; its UUID is then folded as any other.
        info.serial = SerialFromUuid(info.fsType, info.uuid);
    }
    return info;
}

} // namespace fs
