#include "core/files/ReplaceFileSafely.h"

#include "core/diagnostics/DebugTrace.h"
#include "core/path/PathStrings.h"
#include "platform/fs/FileAttributes.h"
#include "platform/fs/FileHandle.h"
#include "platform/fs/FileOperations.h"
#include "platform/fs/TempFiles.h"
#include "platform/sync/LastError.h"

#include <string>

namespace {

// The data must be on the disk before the name points at it, or a crash
// could leave the target name on an empty file.
bool FlushFile(const WCHAR* path)
{
    HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // A read-only source cannot be opened for writing; reading is enough to flush.
        file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
    }
    const bool flushed = FlushFileBuffers(file);
    CloseHandle(file);
    return flushed;
}

// Renames source over target; rename(2) swaps the name atomically.
bool RenameOver(const WCHAR* target, const WCHAR* source)
{
    return FlushFile(source) && MoveFileExW(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

std::u16string FolderOf(const WCHAR* path)
{
    CString folder;
    GetParentFolder(path, folder);
    return folder.IsEmpty() ? u"." : std::u16string(folder.GetString());
}

// Across file systems: a copy beside the target takes the source's place,
// and the source goes only once the target holds the new content.
bool CopyOver(const WCHAR* target, const WCHAR* source)
{
    WCHAR temporary[MAX_PATH];
    if (GetTempFileNameW(FolderOf(target).c_str(), u"qel", 0, temporary) == 0)
        return false;
    if (!CopyFileW(source, temporary, FALSE) || !RenameOver(target, temporary)) {
        const DWORD error = GetLastError();
        DeleteFileW(temporary);
        SetLastError(error);
        return false;
    }
    if (!DeleteFileW(source))
        DebugTrace(u"ReplaceFileSafely: %s replaced, but its source %s could not be removed\n", target, source);
    return true;
}

} // namespace

bool ReplaceFileSafely(const WCHAR* target, const WCHAR* source)
{
    if (target == nullptr || source == nullptr || *target == 0 || *source == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (GetFileAttributesW(source) == INVALID_FILE_ATTRIBUTES)
        return false;
    const DWORD targetAttributes = GetFileAttributesW(target);
    const bool readOnly = targetAttributes != INVALID_FILE_ATTRIBUTES && (targetAttributes & FILE_ATTRIBUTE_READONLY);
    if (readOnly && !SetFileAttributesW(target, FILE_ATTRIBUTE_NORMAL))
        return false;

    bool replaced = RenameOver(target, source);
    if (!replaced && GetLastError() == ERROR_NOT_SAME_DEVICE)
        replaced = CopyOver(target, source);
    if (!replaced && readOnly) {
        const DWORD error = GetLastError();
        SetFileAttributesW(target, FILE_ATTRIBUTE_READONLY);
        SetLastError(error);
    }
    return replaced;
}
