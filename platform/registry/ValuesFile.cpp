#include "platform/registry/ValuesFile.h"

#include "platform/registry/StoreStatus.h"
#include "platform/registry/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace reg {

namespace {

constexpr const char* kNewName = ".values.new";
constexpr const char* kDamagedName = ".values.damaged";

bool ReadAll(int fd, std::vector<BYTE>& bytes)
{
    struct stat st{};
    if (fstat(fd, &st) != 0)
        return false;
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;  // cannot happen to a file that is only ever replaced, never rewritten
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return true;
}

bool WriteAll(int fd, const std::vector<BYTE>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

ValuesRead ReadValuesFile(int folderFd, ValueSet& values)
{
    values.Clear();
    UniqueFd fd(openat(folderFd, kValuesFileName, O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd.Valid())
        return {errno == ENOENT ? ERROR_SUCCESS : StatusFromErrno(errno, ERROR_CANTREAD), false};
    std::vector<BYTE> bytes;
    if (!ReadAll(fd.Get(), bytes))
        return {StatusFromErrno(errno, ERROR_CANTREAD), false};
    std::optional<ValueSet> decoded = ValueSet::Decode(bytes.data(), bytes.size());
    if (!decoded)
        return {ERROR_SUCCESS, true};
    values = std::move(*decoded);
    return {};
}

DWORD ReplaceValuesFile(int folderFd, const ValueSet& values, mode_t fileMode)
{
    UniqueFd fd(openat(folderFd, kNewName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, fileMode));
    if (!fd.Valid())
        return StatusFromErrno(errno, ERROR_CANTWRITE);
    // The mode is set exactly, whatever the umask: the machine's settings must
    // stay readable by every user. The data must be on disk before the rename
    // makes it the values file, or a crash could leave an empty file there.
    const bool written =
        fchmod(fd.Get(), fileMode) == 0 && WriteAll(fd.Get(), values.Encode()) && fsync(fd.Get()) == 0;
    const int err = errno;
    fd.Reset();
    if (!written || renameat(folderFd, kNewName, folderFd, kValuesFileName) != 0) {
        const DWORD status = StatusFromErrno(written ? errno : err, ERROR_CANTWRITE);
        unlinkat(folderFd, kNewName, 0);
        return status;
    }
    return ERROR_SUCCESS;
}

void SetDamagedValuesFileAside(int folderFd)
{
    renameat(folderFd, kValuesFileName, folderFd, kDamagedName);
}

} // namespace reg
