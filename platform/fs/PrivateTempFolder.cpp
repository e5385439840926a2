#include "platform/fs/PrivateTempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs {
namespace {

bool IsOurs(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool ours = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
    ::close(fd);
    return ours;
}

std::string BaseFolder()
{
    const char* tmpdir = std::getenv("TMPDIR");
    struct stat st {};
    if (tmpdir != nullptr && tmpdir[0] == '/' && ::stat(tmpdir, &st) == 0 && S_ISDIR(st.st_mode))
        return tmpdir;
    return "/tmp";
}

} // namespace

std::string PreparePrivateTempFolder(const std::string& base)
{
    const std::string stem = base + "/korvane-" + std::to_string(::geteuid());
    if ((::mkdir(stem.c_str(), 0700) == 0 || errno == EEXIST) && IsOurs(stem))
        return stem;
    // This one serves only this process and stays behind after it; a taken
    // name is rare enough for that.
    std::string pattern = stem + "-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr)
        return {};
    return name.data();
}

const std::string& PrivateTempFolder()
{
    static const std::string folder = PreparePrivateTempFolder(BaseFolder());
    return folder;
}

} // namespace fs
