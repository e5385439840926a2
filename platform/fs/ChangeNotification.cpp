#include "platform/fs/ChangeNotification.h"

#include "platform/fs/DirectoryWatch.h"
#include "platform/fs/FsError.h"
#include "platform/fs/PathText.h"
#include "platform/sync/LastError.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <poll.h>

namespace {

constexpr DWORD kFilterBits = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                              FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                              FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_LAST_ACCESS |
                              FILE_NOTIFY_CHANGE_CREATION | FILE_NOTIFY_CHANGE_SECURITY;

// 1 when the descriptor became readable in time, 0 after the time-out, -1 on failure.
int WaitReadable(int fd, DWORD milliseconds)
{
    const int timeout = milliseconds == INFINITE ? -1 : static_cast<int>(std::min<DWORD>(milliseconds, INT_MAX));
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
    const int ready = WaitReadable(watch->Fd(), milliseconds);
    if (ready < 0)
        return fs::Fail(ErrorFromErrno(errno));
    return ready == 0 || watch->Drain(&records);
}
