#include "platform/fs/ShareMode.h"

#include "platform/fs/FileHandle.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <limits>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs::share {
namespace {

enum Marker : int { kReading, kWriting, kDenyRead, kDenyWrite, kDenyDelete };

// Far beyond any file's data and any record lock of the catalogue engine,
// below the largest offset so that a one-byte range never overflows.
constexpr off_t kMarkerBase = std::numeric_limits<off_t>::max() - 64;

// Two opens racing each other can both see the other's fresh claim and both
// back off; a few retries after a random pause settle such a tie, while a
// real conflict is reported after a few milliseconds.
constexpr int kAttempts = 4;

struct MarkerSet {
    Marker items[5];
    int count = 0;
    void Add(Marker m) { items[count++] = m; }
};

struct flock Range(short type, Marker marker)
{
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = kMarkerBase + marker;
    range.l_len = 1;
    return range;
}

bool HeldByOther(int fd, Marker marker)
{
    struct flock range = Range(F_WRLCK, marker);
    return ::fcntl(fd, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

void Drop(int fd, const MarkerSet& set)
{
    for (int i = 0; i < set.count; ++i) {
        struct flock range = Range(F_UNLCK, set.items[i]);
        ::fcntl(fd, F_OFD_SETLK, &range);
    }
}

enum class HoldResult { Held, Refused, Unsupported };

HoldResult Hold(int fd, const MarkerSet& set)
{
    for (int i = 0; i < set.count; ++i) {
        struct flock range = Range(F_RDLCK, set.items[i]);
        if (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
            const int error = errno;
            Drop(fd, set);
            return error == EAGAIN || error == EACCES ? HoldResult::Refused : HoldResult::Unsupported;
        }
    }
    return HoldResult::Held;
}

bool AnyHeldByOther(int fd, const MarkerSet& set)
{
    for (int i = 0; i < set.count; ++i) {
        if (HeldByOther(fd, set.items[i]))
            return true;
    }
    return false;
}

void PauseBeforeRetry()
{
    thread_local std::minstd_rand random(static_cast<unsigned>(
        std::hash<std::thread::id>{}(std::this_thread::get_id()) ^
        static_cast<std::size_t>(std::chrono::steady_clock::now().time_since_epoch().count())));
    std::this_thread::sleep_for(std::chrono::microseconds(100 + random() % 900));
}

bool ProbeAllows(const std::string& path, Marker refusal)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return true; // what cannot be opened cannot be checked; the operation itself decides
    struct stat st {};
    const bool allowed = ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !HeldByOther(fd, refusal);
    ::close(fd);
    return allowed;
}

} // namespace

DWORD Claim(int fd, bool reads, bool writes, DWORD shareMode)
{
    if (!reads && !writes)
        return ERROR_SUCCESS;
    MarkerSet own;
    MarkerSet against;
    if (reads) {
        own.Add(kReading);
        against.Add(kDenyRead);
    }
    if (writes) {
        own.Add(kWriting);
        against.Add(kDenyWrite);
    }
    if (!(shareMode & FILE_SHARE_READ)) {
        own.Add(kDenyRead);
        against.Add(kReading);
    }
    if (!(shareMode & FILE_SHARE_WRITE)) {
        own.Add(kDenyWrite);
        against.Add(kWriting);
    }
    if (!(shareMode & FILE_SHARE_DELETE))
        own.Add(kDenyDelete);

    // Claims go down first and are checked afterwards, so of two racing opens
    // at least the later one sees the other: both may fail, never both succeed.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (attempt > 0)
            PauseBeforeRetry();
        const HoldResult held = Hold(fd, own);
        // A file system without locks cannot keep opens apart; the open goes
        // ahead as it would on a share that ignores sharing.
        if (held == HoldResult::Unsupported)
            return ERROR_SUCCESS;
        if (held == HoldResult::Held) {
            if (!AnyHeldByOther(fd, against))
                return ERROR_SUCCESS;
            Drop(fd, own);
        }
    }
    return ERROR_SHARING_VIOLATION;
}

bool DeleteAllowed(const std::string& path)
{
    return ProbeAllows(path, kDenyDelete);
}

bool WriteAllowed(const std::string& path)
{
    return ProbeAllows(path, kDenyWrite);
}

} // namespace fs::share
