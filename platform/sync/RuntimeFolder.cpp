#include "platform/sync/RuntimeFolder.h"

#include "platform/sync/LastError.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string AbsoluteEnvironmentPath(const char* variable)
{
    const char* value = std::getenv(variable);
    return (value != nullptr && value[0] == '/') ? std::string(value) : std::string();
}

std::string RuntimeFolderPath()
{
    std::string path = AbsoluteEnvironmentPath("KORVANE_RUNTIME_DIR");
    if (!path.empty())
        return path;
    path = AbsoluteEnvironmentPath("XDG_RUNTIME_DIR");
    if (!path.empty())
        return path + "/korvane";
    return "/tmp/korvane-" + std::to_string(geteuid());
}

bool IsPrivateFolder(int fd)
{
    struct stat info {};
    return fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid()
        && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace

int OpenRuntimeFolder()
{
    const std::string path = RuntimeFolderPath();
    if (mkdir(path.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        SetLastErrorFromErrno(errno, ERROR_PATH_NOT_FOUND);
        return -1;
    }
    // O_NOFOLLOW refuses a link planted in place of the folder (ELOOP, or
    // ENOTDIR together with O_DIRECTORY): something other than a real folder
    // stands where the folder belongs.
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        SetLastErrorFromErrno(errno == ELOOP || errno == ENOTDIR ? EACCES : errno, ERROR_PATH_NOT_FOUND);
        return -1;
    }
    if (!IsPrivateFolder(fd)) {
        close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return -1;
    }
    return fd;
}
