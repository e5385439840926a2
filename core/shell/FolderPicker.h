#pragma once
// Asking the user for a folder: the picker starts at the given folder, or at
// its nearest existing parent when it is gone, and offers folders only.

#include "core/shell/ItemIdList.h"
#include "platform/ui/wnd/Wnd.h"

#include <filesystem>
#include <string_view>

// In: the start folder (may be empty); out: the chosen folder. False when
// cancelled, the path then unchanged.
bool BrowseForFolder(ui::Wnd* owner, std::filesystem::path& folder, std::u16string_view title, bool allowNewFolder);

// For callers holding an item id list: the picker opens at the folder it
// names (null or malformed: no start folder) and the choice comes back as a
// list; null when cancelled.
PidlPtr BrowseForFolderFromPidl(ui::Wnd* owner, const BYTE* start, std::u16string_view title, bool allowNewFolder);
