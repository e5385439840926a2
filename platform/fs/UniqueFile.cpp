#include "platform/fs/UniqueFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/random.h>

namespace fs {
namespace {

constexpr int kAttempts = 100;

UINT RandomNumber()
{
    UINT value = 0;
    while (value == 0) {
        if (::getrandom(&value, sizeof value, 0) != static_cast<ssize_t>(sizeof value))
            value = 0;
    }
    return value;
}

} // namespace

int CreateUniqueFile(const std::string& folder, std::string_view prefix, std::string_view suffix,
                     std::string& path, int& fd, UINT* number)
{
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const UINT value = RandomNumber();
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08X", value);
        std::string candidate = base;
        candidate.append(prefix).append(digits).append(suffix);
        fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            path = std::move(candidate);
            if (number)
                *number = value;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

} // namespace fs
