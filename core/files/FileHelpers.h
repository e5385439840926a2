#pragma once
// Small file helpers on WideString paths: name parts, existence, time
// stamps, files of a given length, whole-file mappings and sizes. Sizes are
// 64-bit throughout.

#include "core/strings/WideString.h"
#include "platform/types/Handle.h"
#include "platform/types/WinTypes.h"

// The text after the last separator (the whole path without one) and the
// text before it ("" without one), as the path module splits them.
WideString FileNamePart(const WideString& path);
WideString FolderPart(const WideString& path);

// An entry of that name exists (a dangling link counts).
bool FileExists(const WideString& path);

// Sets the last-write time of an existing file to now; false when the file
// cannot be opened for writing.
bool TouchFile(const WideString& path);
// Creates a new file, failing when one exists, stamped with the current time.
bool CreateStampedFile(const WideString& path);
// Creates or truncates the file and gives it length zero bytes.
bool CreateFileOfLength(const WideString& path, ULONGLONG length);

// A whole file mapped into memory, with the handles that keep it so.
struct MappedFileView {
    HANDLE file = nullptr;
    HANDLE mapping = nullptr;
    void* view = nullptr;
    ULONGLONG size = 0;
};
// Reading maps read-only and shares the file with readers; writing maps
// read-write and shares it with nobody. An empty path or file fails; on any
// failure nothing stays open.
bool MapFileForReading(const WideString& path, MappedFileView& mapped);
bool MapFileForWriting(const WideString& path, MappedFileView& mapped);
// False when nothing is mapped; otherwise unmaps and closes, leaving mapped empty.
bool UnmapFile(MappedFileView& mapped);

// 0 for an empty path or a file that cannot be opened.
ULONGLONG GetFileSizeByPath(const WideString& path);
