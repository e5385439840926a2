#pragma once
// Small helpers that the window code of every program shares: a string
// resource into the core's own string, and putting the cursor back after a
// wait.

#include "core/strings/WideString.h"
#include "platform/types/WinTypes.h"
#include "platform/ui/wnd/Cursor.h"

#include <optional>

// The string of the current resource modules; false, and out unchanged, when
// it is missing or empty.
bool LoadStringToWString(WideString& out, UINT id);

// Makes the saved cursor current again, the arrow when none was saved.
void RestoreCursor(std::optional<ui::Cursor> saved);
