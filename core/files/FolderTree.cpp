#include "core/files/FolderTree.h"

#include "core/diagnostics/LastErrorText.h"
#include "platform/fs/FileAttributes.h"
#include "platform/fs/FileOperations.h"
#include "platform/fs/FindFile.h"
#include "platform/fs/TempFiles.h"
#include "platform/sync/LastError.h"
#include "platform/text/Utf.h"
#include "platform/ui/dlg/MessageBox.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

bool IsFolder(const std::u16string& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A folder that exists when we look is as good as one we made, whoever made it.
bool EnsureFolder(const std::u16string& path)
{
    if (IsFolder(path))
        return true;
    if (CreateDirectoryW(path.c_str(), nullptr))
        return true;
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS && IsFolder(path))
        return true;
    SetLastError(error == ERROR_ALREADY_EXISTS ? ERROR_DIRECTORY : error);
    return false;
}

std::u16string WideFromNarrow(const char* path)
{
    return path ? text::ToUtf16(path) : std::u16string();
}

void DeleteEntries(const std::u16string& folder)
{
    WIN32_FIND_DATAW entry;
    std::vector<std::u16string> names;
    HANDLE find = FindFirstFileW((folder + u"/*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::u16string_view name(entry.cFileName);
        if (name != u"." && name != u"..")
            names.emplace_back(name);
    } while (FindNextFileW(find, &entry));
    FindClose(find);

    for (const std::u16string& name : names) {
        const std::u16string path = folder + u"/" + name;
        // A link (to a folder or not) goes on the first try and is never
        // entered; only a real folder refuses file deletion.
        if (!DeleteFileW(path.c_str()) && IsFolder(path))
            DeleteFolderTree(path.c_str());
    }
}

} // namespace

bool CreateDirectoryTree(const WCHAR* path)
{
    if (path == nullptr || *path == 0) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    const std::u16string_view full(path);
    std::u16string built = full.front() == u'/' ? u"/" : u"";
    std::size_t start = 0;
    while (start < full.size()) {
        auto end = full.find(u'/', start);
        if (end == std::u16string_view::npos)
            end = full.size();
        if (end > start) {
            if (!built.empty() && built.back() != u'/')
                built += u'/';
            built.append(full.substr(start, end - start));
            if (!EnsureFolder(built))
                return false;
        }
        start = end + 1;
    }
    return true;
}

bool CreateDirectoryTreeA(const char* path)
{
    return CreateDirectoryTree(WideFromNarrow(path).c_str());
}

bool CreateDirectoryTreeWithMessage(const WCHAR* path, bool quiet)
{
    const bool created = CreateDirectoryTree(path);
    if (!created && !quiet)
        ShowLastErrorMessage(nullptr, u"New Folder Failed");
    return created;
}

bool CreateDirectoryTreeWithMessageA(const char* path, bool quiet)
{
    return CreateDirectoryTreeWithMessage(WideFromNarrow(path).c_str(), quiet);
}

bool CreateDirectoryTreeOrReport(const WCHAR* path, const ResourceStrings& strings, ui::Wnd* owner)
{
    const bool created = CreateDirectoryTree(path);
    if (!created)
        ShowFolderErrorMessage(strings, owner, IDS_NEW_FOLDER_FAILED);
    return created;
}

int ShowFolderErrorMessage(const ResourceStrings& strings, ui::Wnd* owner, UINT captionId)
{
    const DWORD error = GetLastError();
    const std::u16string caption = strings.LoadString(captionId).value_or(u"");
    const std::u16string message = error == ERROR_INVALID_NAME ? strings.LoadString(IDS_INVALID_FOLDER_NAME).value_or(u"")
                                                                : FormatErrorText(error);
    ui::MessageBox(owner, message, caption, ui::MB_ICONINFORMATION);
    SetLastError(error);
    return 1;
}

bool CreateEachFolderOfPath(const WCHAR* path)
{
    if (path == nullptr || *path == 0)
        return false;
    std::u16string full(path);
    if (full.size() > 1 && full.back() == u'/')
        full.pop_back();
    for (auto at = full.find(u'/'); at != std::u16string::npos; at = full.find(u'/', at + 1))
        CreateDirectoryW(full.substr(0, at + 1).c_str(), nullptr);
    return CreateDirectoryW(full.c_str(), nullptr);
}

bool DeleteFolderTree(const WCHAR* path)
{
    if (path == nullptr || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)
        return true;
    std::u16string folder(path);
    while (folder.size() > 1 && folder.back() == u'/')
        folder.pop_back();
    DeleteEntries(folder);
    return RemoveDirectoryW(folder.c_str());
}

bool IsFolderWritable(const WCHAR* path)
{
    WCHAR probe[MAX_PATH];
    if (path == nullptr || GetTempFileNameW(path, u"qel", 0, probe) == 0)
        return false;
    DeleteFileW(probe);
    return true;
}
