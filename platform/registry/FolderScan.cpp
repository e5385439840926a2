#include "platform/registry/FolderScan.h"

#include "platform/registry/KeyName.h"
#include "platform/registry/StoreStatus.h"
#include "platform/registry/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace reg {

namespace {

bool IsSubFolder(int folderFd, const dirent& entry)
{
    if (IsStoreEntry(entry.d_name))
        return false;
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_DIR;
    struct stat st{};
    return fstatat(folderFd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

DWORD ScanFolder(int folderFd, const std::function<bool(const dirent&)>& visit)
{
    // A descriptor of its own: the directory stream takes it over and moves its offset.
    const int fd = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return StatusFromErrno(errno, ERROR_CANTREAD);
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return StatusFromErrno(errno, ERROR_CANTREAD);
    }
    while (const dirent* entry = readdir(dir)) {
        if (!visit(*entry))
            break;
    }
    closedir(dir);
    return ERROR_SUCCESS;
}

DWORD ScanSubFolders(int folderFd, const std::function<bool(std::string_view)>& visit)
{
    return ScanFolder(folderFd, [&](const dirent& entry) {
        return !IsSubFolder(folderFd, entry) || visit(entry.d_name);
    });
}

std::vector<std::string> SubFolderNames(const std::string& path)
{
    std::vector<std::string> names;
    const UniqueFd fd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Valid()) {
        ScanSubFolders(fd.Get(), [&](std::string_view name) {
            names.emplace_back(name);
            return true;
        });
    }
    return names;
}

} // namespace reg
