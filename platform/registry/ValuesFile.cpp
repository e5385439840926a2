#include "platform/registry/ValuesFile.h"

#include "platform/diag/EventLog.h"
#include "platform/registry/StoreStatus.h"
#include "platform/registry/UniqueFd.h"
#include "platform/text/Utf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace reg {

namespace {

constexpr const char* kNewName = ".values.new";
constexpr const char16_t* kEventSource = u"Registry";
// Damaged values files are kept as ".values.damaged.1" (the newest) up to this
// number: enough to compare, too few to fill a disk.
constexpr int kKeptDamagedFiles = 3;

std::string DamagedName(int number)
{
    return std::string(kValuesFileName) + ".damaged." + std::to_string(number);
}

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
    // The rename lives in the folder: until the folder is on disk, a power
    // loss may bring back the old values.
    if (fsync(folderFd) != 0)
        return StatusFromErrno(errno, ERROR_CANTWRITE);
    return ERROR_SUCCESS;
}

void SetDamagedValuesFileAside(int folderFd, const std::string& folderPath)
{
    for (int number = kKeptDamagedFiles - 1; number >= 1; --number)
        renameat(folderFd, DamagedName(number).c_str(), folderFd, DamagedName(number + 1).c_str());
    const std::string kept = DamagedName(1);
    std::u16string report = u"The settings file " + text::ToUtf16(folderPath + '/' + kValuesFileName) +
                            u" was damaged; its values are lost. ";
    if (renameat(folderFd, kValuesFileName, folderFd, kept.c_str()) == 0)
        report += u"It was kept as " + text::ToUtf16(folderPath + '/' + kept) + u".";
    else
        report += u"It could not be kept.";
    diag::ReportEvent(diag::EventType::Error, kEventSource, report);
}

} // namespace reg
