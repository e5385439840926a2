#pragma once
// The history of a combo box (recent folders, search texts) kept under the
// current user's key as a binary list of UTF-16 strings, each with its
// terminator, and one more terminator at the end.

#include "platform/types/WinTypes.h"
#include "platform/ui/wnd/Wnd.h"

#include <string>
#include <string_view>
#include <vector>

// Adds the stored entries to the combo box in order; true when the value was read.
bool LoadComboHistory(ui::Wnd& combo, std::u16string_view subKey, std::u16string_view valueName);

// With promote the current text (the selected item other than the first, else
// the edit text) moves to the top, replacing an equal entry of any case, and
// is selected. Then the entries from the first on are stored while the count
// (0: no limit) and the stored size in bytes (0: no limit) allow. True when
// the value was written. Entries of any length are kept whole.
bool SaveComboHistory(ui::Wnd& combo, bool promote, int maxEntries, DWORD maxBytes, std::u16string_view subKey,
                      std::u16string_view valueName);

// The stored form and its reading; a list without its final terminator is
// read up to the last complete entry.
std::vector<BYTE> PackStringList(const std::vector<std::u16string>& entries);
std::vector<std::u16string> UnpackStringList(const std::vector<BYTE>& bytes);
