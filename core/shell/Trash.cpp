#include "core/shell/Trash.h"

#include "platform/fs/MountTable.h"
#include "platform/sync/LastError.h"

#include <QByteArray>
#include <QStandardPaths>
#include <QString>
#include <QUrl>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <stdio.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace stdfs = std::filesystem;

struct TrashPlace {
    stdfs::path folder; // holds files/ and info/
    stdfs::path top;    // what Path= is relative to; empty for the home trash, whose paths are absolute
};

bool MakePrivateFolder(const stdfs::path& folder)
{
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// A trash folder with its two sub-folders; never one reached through a
// symbolic link, which another user could have planted at a volume's top.
bool Prepare(const stdfs::path& trash)
{
    struct stat st {};
    if (!MakePrivateFolder(trash) || ::lstat(trash.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        st.st_uid != ::getuid())
        return false;
    return MakePrivateFolder(trash / "files") && MakePrivateFolder(trash / "info");
}

dev_t DeviceOf(const stdfs::path& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_dev : dev_t(-1);
}

// The home trash for items of the home trash's volume, else the trash at the
// top of the item's volume. Items never cross volumes: that would copy them.
std::optional<TrashPlace> TrashFor(const stdfs::path& item, dev_t device)
{
    const stdfs::path data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
    std::error_code error;
    stdfs::create_directories(data, error);
    if (DeviceOf(data) == device)
        return Prepare(data / "Trash") ? std::optional(TrashPlace{data / "Trash", {}}) : std::nullopt;
    const stdfs::path folder = stdfs::canonical(item.parent_path(), error);
    const std::vector<fs::MountEntry> table = fs::ReadMountTable();
    const fs::MountEntry* mount = error ? nullptr : fs::FindMount(table, folder.string());
    if (mount == nullptr)
        return std::nullopt;
    const stdfs::path trash = stdfs::path(mount->mountPoint) / (".Trash-" + std::to_string(::getuid()));
    return Prepare(trash) ? std::optional(TrashPlace{trash, mount->mountPoint}) : std::nullopt;
}

std::string DeletionDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// Reserves a name in the trash by creating its information file, which no
// other mover can then take, and writes where the item came from into it.
std::optional<std::string> Reserve(const TrashPlace& trash, const stdfs::path& item)
{
    const stdfs::path name = item.filename();
    const std::string origin = trash.top.empty() ? item.string() : item.lexically_relative(trash.top).string();
    const std::string info = "[Trash Info]\nPath=" +
                             QUrl::toPercentEncoding(QString::fromStdString(origin), "/").toStdString() +
                             "\nDeletionDate=" + DeletionDate() + "\n";
    for (int number = 1; number < 10000; ++number) {
        const std::string candidate = number == 1 ? name.string()
                                                  : name.stem().string() + "." + std::to_string(number) +
                                                        name.extension().string();
        const stdfs::path infoFile = trash.folder / "info" / (candidate + ".trashinfo");
        const int fd = ::open(infoFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return std::nullopt;
        }
        const bool written = ::write(fd, info.data(), info.size()) == static_cast<ssize_t>(info.size());
        ::close(fd);
        std::error_code error;
        if (written && !stdfs::exists(stdfs::symlink_status(trash.folder / "files" / candidate, error)))
            return candidate;
        ::unlink(infoFile.c_str());
        if (!written)
            return std::nullopt;
    }
    return std::nullopt;
}

// The Path= value of an information file, decoded; nothing when it has none.
std::optional<stdfs::path> TrashedFrom(const stdfs::path& info)
{
    std::ifstream file(info);
    bool inGroup = false;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.front() == '[')
            inGroup = line == "[Trash Info]";
        else if (inGroup && line.rfind("Path=", 0) == 0)
            return stdfs::path(QUrl::fromPercentEncoding(QByteArray::fromStdString(line.substr(5))).toStdString());
    }
    return std::nullopt;
}

// The folder that a volume's trash keeps relative paths under: the volume's
// top, which holds ".Trash-<uid>" or ".Trash/<uid>".
stdfs::path TopOf(const stdfs::path& trash)
{
    return trash.parent_path().filename() == ".Trash" ? trash.parent_path().parent_path() : trash.parent_path();
}

} // namespace

std::optional<stdfs::path> MoveToTrash(const stdfs::path& item)
{
    const stdfs::path absolute = stdfs::absolute(item).lexically_normal();
    const dev_t device = DeviceOf(absolute);
    if (device == dev_t(-1)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return std::nullopt;
    }
    const auto trash = TrashFor(absolute, device);
    const auto name = trash ? Reserve(*trash, absolute) : std::nullopt;
    if (!name) {
        SetLastError(ERROR_ACCESS_DENIED);
        return std::nullopt;
    }
    const stdfs::path trashed = trash->folder / "files" / *name;
    if (::renameat2(AT_FDCWD, absolute.c_str(), AT_FDCWD, trashed.c_str(), RENAME_NOREPLACE) != 0) {
        const int reason = errno;
        ::unlink((trash->folder / "info" / (*name + ".trashinfo")).c_str());
        SetLastError(ErrorFromErrno(reason, ERROR_ACCESS_DENIED));
        return std::nullopt;
    }
    return trashed;
}

DWORD RestoreFromTrash(const stdfs::path& trashed)
{
    const stdfs::path files = trashed.parent_path();
    const stdfs::path info = files.parent_path() / "info" / (trashed.filename().string() + ".trashinfo");
    std::optional<stdfs::path> origin;
    if (files.filename() == "files")
        origin = TrashedFrom(info);
    if (!origin)
        return ERROR_FILE_NOT_FOUND;
    if (origin->is_relative())
        origin = TopOf(files.parent_path()) / *origin;
    std::error_code error;
    stdfs::create_directories(origin->parent_path(), error);
    // Never over what took the item's place meanwhile.
    if (::renameat2(AT_FDCWD, trashed.c_str(), AT_FDCWD, origin->c_str(), RENAME_NOREPLACE) != 0)
        return errno == EEXIST ? ERROR_FILE_EXISTS : ErrorFromErrno(errno);
    stdfs::remove(info, error);
    return ERROR_SUCCESS;
}
