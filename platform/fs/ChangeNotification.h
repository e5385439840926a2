#pragma once
// Change notification on a folder, over inotify. The handle is signalled while
// changes are waiting and can be waited for with WaitForSingleObject or
// WaitForMultipleObjects among other objects. Events that inotify cannot tell
// apart by the filter (a new folder when only file names are watched) may
// signal the handle without a record to show for them.

#include "platform/types/Handle.h"
#include "platform/types/WinTypes.h"

#include <string>
#include <vector>

inline constexpr DWORD FILE_NOTIFY_CHANGE_FILE_NAME = 0x001;
inline constexpr DWORD FILE_NOTIFY_CHANGE_DIR_NAME = 0x002;
inline constexpr DWORD FILE_NOTIFY_CHANGE_ATTRIBUTES = 0x004;
inline constexpr DWORD FILE_NOTIFY_CHANGE_SIZE = 0x008;
inline constexpr DWORD FILE_NOTIFY_CHANGE_LAST_WRITE = 0x010;
inline constexpr DWORD FILE_NOTIFY_CHANGE_LAST_ACCESS = 0x020;
inline constexpr DWORD FILE_NOTIFY_CHANGE_CREATION = 0x040;
inline constexpr DWORD FILE_NOTIFY_CHANGE_SECURITY = 0x100;

inline constexpr DWORD FILE_ACTION_ADDED = 1;
inline constexpr DWORD FILE_ACTION_REMOVED = 2;
inline constexpr DWORD FILE_ACTION_MODIFIED = 3;
inline constexpr DWORD FILE_ACTION_RENAMED_OLD_NAME = 4;
inline constexpr DWORD FILE_ACTION_RENAMED_NEW_NAME = 5;

// One change: what happened and to which entry, named relative to the watched
// folder with '/' between folder names.
struct FileNotifyRecord {
    DWORD Action = 0;
    std::u16string FileName;
    friend bool operator==(const FileNotifyRecord&, const FileNotifyRecord&) = default;
};

// Watches a folder, and with watchSubtree every folder below it (folders made
// later included), for the changes that filter (FILE_NOTIFY_CHANGE_* bits)
// names. A deleted or moved-away watched folder signals the handle once.
// INVALID_HANDLE_VALUE on failure: ERROR_DIRECTORY for a file,
// ERROR_NOT_ENOUGH_QUOTA when the system's limit on watches is reached.
HANDLE FindFirstChangeNotificationW(LPCWSTR pathName, BOOL watchSubtree, DWORD filter);

// Discards the changes seen so far, so that the handle is signalled again by
// the next change. Changes made between the wake-up and this call are
// discarded with them, so a caller that reads the folder after re-arming
// misses nothing.
BOOL FindNextChangeNotification(HANDLE change);
BOOL FindCloseChangeNotification(HANDLE change);

// Waits up to milliseconds (INFINITE: without limit) for a change that the
// filter names, then hands back every change waiting, in order; a rename gives an old-name and a
// new-name record, a move out of the watched tree a removal, a move into it an
// addition. An empty list after the time-out. FALSE with ERROR_NOTIFY_ENUM_DIR
// when changes were lost (too many at once): the caller reads the folder anew.
BOOL ReadDirectoryChangesW(HANDLE change, std::vector<FileNotifyRecord>& records, DWORD milliseconds);
