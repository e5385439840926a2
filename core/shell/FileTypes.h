#pragma once
// What the desktop knows about a file type, by the extension alone: the disk
// is never read. Any thread.

#include <string>
#include <string_view>

// Whether the desktop's MIME database knows files with this extension
// (without the dot); an unknown extension gets the generic binary type.
bool IsRegisteredFileExtension(std::u16string_view extension);
// The desktop's name for files of this name's type ("JPEG image"); the
// generic binary type's name for unknown types.
std::u16string GetFileTypeName(std::u16string_view fileName);
