#pragma once
// Names of keys and values: case-insensitive comparison (names keep the case
// they were created with), splitting of backslash-separated key paths, and the
// folder name that stands for a key name on disk.

#include "platform/types/WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace reg {

inline constexpr std::size_t kMaxKeyNameChars = 255;
inline constexpr std::size_t kMaxValueNameChars = 16383;

// Simple Unicode case folding, code point by code point.
std::u16string FoldCase(std::u16string_view name);
bool EqualNoCase(std::u16string_view a, std::u16string_view b);

struct KeyPathPart {
    std::u16string name;  // as the caller spelled it
    std::string folder;   // its folder name on disk
};

// Splits "A\\B\\C" into its key names. A null or empty path is the key itself
// (no parts); a trailing backslash is allowed. ERROR_INVALID_PARAMETER for an
// empty name inside the path, a name that is too long, or one that is not
// valid UTF-16.
DWORD SplitKeyPath(const WCHAR* path, std::vector<KeyPathPart>& parts);

// Key names become folder names in UTF-8. '/' and '%' are escaped as %XX, and
// so is a leading '.', because names starting with '.' are the store's own
// files inside a key folder.
std::string FolderNameOf(std::u16string_view keyName);
std::u16string KeyNameOf(std::string_view folderName);
inline bool IsStoreEntry(std::string_view folderEntry) { return folderEntry.empty() || folderEntry[0] == '.'; }

} // namespace reg
