#include "platform/fs/ChangeNotification.h"

#include "platform/fs/DirectoryWatch.h"
#include "platform/fs/FsError.h"
#include "platform/fs/PathText.h"
#include "platform/sync/LastError.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <optional>
#include <poll.h>

namespace {

constexpr DWORD kFilterBits = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                              FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                              FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_LAST_ACCESS |
                              FILE_NOTIFY_CHANGE_CREATION | FILE_NOTIFY_CHANGE_SECURITY;

using Clock = std::chrono::steady_clock;

// 1 when the descriptor became readable before the deadline (none: without
// limit), 0 after it, -1 on failure.
int WaitReadable(int fd, std::optional<Clock::time_point> deadline)
{
    int timeout = -1;
    if (deadline) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
        timeout = static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
    }
    pollfd probe{fd, POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&probe, 1, timeout);
    } while (ready < 0 && errno == EINTR);
    return ready;
}

} // namespace

HANDLE FindFirstChangeNotificationW(LPCWSTR pathName, BOOL watchSubtree, DWORD filter)
{
    if (filter == 0 || (filter & ~kFilterBits)) {
        fs::Fail(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    auto path = fs::NativePath(pathName);
    if (!path)
        return INVALID_HANDLE_VALUE;
    while (path->size() > 1 && path->back() == '/')
        path->pop_back();
    HANDLE watch = fs::DirectoryWatch::Open(*path, watchSubtree != FALSE, filter);
    return watch ? watch : INVALID_HANDLE_VALUE;
}

BOOL FindNextChangeNotification(HANDLE change)
{
    fs::DirectoryWatch* watch = HandleAs<fs::DirectoryWatch>(change);
    if (watch == nullptr)
        return FALSE;
    // Lost events need no reading anew here: the caller reads the folder anyway.
    return watch->Drain(nullptr) || GetLastError() == ERROR_NOTIFY_ENUM_DIR;
}

BOOL FindCloseChangeNotification(HANDLE change)
{
    fs::DirectoryWatch* watch = HandleAs<fs::DirectoryWatch>(change);
    if (watch == nullptr)
        return FALSE;
    watch->Release();
    return TRUE;
}

BOOL ReadDirectoryChangesW(HANDLE change, std::vector<FileNotifyRecord>& records, DWORD milliseconds)
{
    records.clear();
    fs::DirectoryWatch* watch = HandleAs<fs::DirectoryWatch>(change);
    if (watch == nullptr)
        return FALSE;
    std::optional<Clock::time_point> deadline;
    if (milliseconds != INFINITE)
        deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    // Events reach the handle one by one from the process's inotify reader,
    // and some wake it without a record the filter names: wait on until one
    // does or the time is up.
    while (records.empty()) {
        const int ready = WaitReadable(watch->Fd(), deadline);
        if (ready < 0)
            return fs::Fail(ErrorFromErrno(errno));
        if (ready == 0)
            return TRUE;
        if (!watch->Drain(&records))
            return FALSE;
    }
    return TRUE;
}
