#include "core/files/FileHelpers.h"

#include "core/path/PathStrings.h"
#include "platform/fs/FileHandle.h"
#include "platform/fs/FileMapping.h"
#include "platform/fs/FileTime.h"

namespace {

WideString PathPart(const WideString& path, bool folder)
{
    CString folderPart;
    CString namePart;
    SplitPath(path.GetText(), folderPart, namePart, 0);
    return WideString(folder ? folderPart.GetString() : namePart.GetString());
}

bool StampNow(HANDLE file)
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const bool stamped = SetFileTime(file, nullptr, nullptr, &now);
    CloseHandle(file);
    return stamped;
}

bool MapWhole(const WideString& path, bool writable, MappedFileView& mapped)
{
    mapped = MappedFileView{};
    if (path.GetLength() == 0)
        return false;
    const DWORD access = writable ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    HANDLE file = CreateFileW(path.GetText(), access, writable ? 0 : FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    HANDLE mapping = GetFileSizeEx(file, &size)
                         ? CreateFileMappingW(file, nullptr, writable ? PAGE_READWRITE : PAGE_READONLY, 0, 0, nullptr)
                         : nullptr;
    void* view = mapping ? MapViewOfFile(mapping, writable ? FILE_MAP_WRITE : FILE_MAP_READ, 0, 0, 0) : nullptr;
    if (view == nullptr) {
        if (mapping)
            CloseHandle(mapping);
        CloseHandle(file);
        return false;
    }
    mapped = MappedFileView{file, mapping, view, static_cast<ULONGLONG>(size.QuadPart)};
    return true;
}

} // namespace

WideString FileNamePart(const WideString& path)
{
    return PathPart(path, false);
}

WideString FolderPart(const WideString& path)
{
    return PathPart(path, true);
}

bool FileExists(const WideString& path)
{
    return path.GetLength() > 0 && GetFileAttributesW(path.GetText()) != INVALID_FILE_ATTRIBUTES;
}

bool TouchFile(const WideString& path)
{
    HANDLE file = CreateFileW(path.GetText(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file != INVALID_HANDLE_VALUE && StampNow(file);
}

bool CreateStampedFile(const WideString& path)
{
    HANDLE file = CreateFileW(path.GetText(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file != INVALID_HANDLE_VALUE && StampNow(file);
}

bool CreateFileOfLength(const WideString& path, ULONGLONG length)
{
    HANDLE file = CreateFileW(path.GetText(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(length);
    const bool sized = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    return sized;
}

bool MapFileForReading(const WideString& path, MappedFileView& mapped)
{
    return MapWhole(path, false, mapped);
}

bool MapFileForWriting(const WideString& path, MappedFileView& mapped)
{
    return MapWhole(path, true, mapped);
}

bool UnmapFile(MappedFileView& mapped)
{
    if (mapped.view == nullptr)
        return false;
    UnmapViewOfFile(mapped.view);
    CloseHandle(mapped.mapping);
    CloseHandle(mapped.file);
    mapped = MappedFileView{};
    return true;
}

ULONGLONG GetFileSizeByPath(const WideString& path)
{
    if (path.GetLength() == 0)
        return 0;
    HANDLE file = CreateFileW(path.GetText(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    LARGE_INTEGER size{};
    const bool known = GetFileSizeEx(file, &size);
    CloseHandle(file);
    return known ? static_cast<ULONGLONG>(size.QuadPart) : 0;
}
