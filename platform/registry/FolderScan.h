#pragma once
// Listing the entries of a key folder: the sub-key folders, or every entry.

#include "platform/types/WinTypes.h"

#include <dirent.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace reg {

// Calls `visit` with each entry of the folder; `visit` returns false to stop.
DWORD ScanFolder(int folderFd, const std::function<bool(const dirent&)>& visit);
// The same for the folders that stand for sub-keys.
DWORD ScanSubFolders(int folderFd, const std::function<bool(std::string_view)>& visit);
// The sub-key folder names of the folder at `path`; none when it cannot be read.
std::vector<std::string> SubFolderNames(const std::string& path);

} // namespace reg
