#pragma once
// Paths as they cross this layer: wide (UTF-16) from and to the callers,
// UTF-8 towards the kernel, with the other platform's buffer conventions.

#include "platform/types/WinTypes.h"

#include <optional>
#include <string>
#include <string_view>

namespace fs {

// The native form of a caller's path. A null or empty path, or one with an
// unpaired surrogate (it would silently name a different file), fails with the
// last error set.
std::optional<std::string> NativePath(LPCWSTR path);

// The wide form of a name read from the disk. False for a name that is not
// valid UTF-8: its wide form could not be used to reach the file again.
bool WideName(std::string_view native, std::u16string& wide);

// Copies text and its terminator into a buffer of size characters and returns
// the text's length; when it does not fit, copies nothing and returns the size
// needed, terminator included.
DWORD CopyToBuffer(std::u16string_view text, LPWSTR buffer, DWORD size) noexcept;

// The last component of a path, trailing separators ignored ("" for "/").
std::string_view LastComponent(std::string_view path) noexcept;

// The folder that holds a path's last component ("." for a bare name).
std::string ParentFolder(std::string_view path);

// The absolute form of a path, taken against the current folder, with "." and
// ".." components and repeated separators removed lexically (symbolic links
// are not resolved, the path need not exist). A trailing separator is kept.
std::string AbsolutePath(std::string_view path);

} // namespace fs
