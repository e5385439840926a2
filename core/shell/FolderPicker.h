#pragma once
// Asking the user for a folder: the picker starts at the given folder, or at
// its nearest existing parent when it is gone, and offers folders only.

#include "platform/ui/wnd/Wnd.h"

#include <filesystem>
#include <string_view>

// In: the start folder (may be empty); out: the chosen folder. False when
// cancelled, the path then unchanged.
bool BrowseForFolder(ui::Wnd* owner, std::filesystem::path& folder, std::u16string_view title, bool allowNewFolder);

// The folder itself, else its nearest existing parent; empty for an empty path.
std::filesystem::path NearestExistingFolder(const std::filesystem::path& folder);
