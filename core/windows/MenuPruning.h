#pragma once
// Pruning menus loaded from resources before they are shown: commands that a
// program or an edition does not offer take their sub-menu with them, and
// separators left over at the ends or side by side go.

#include "platform/types/WinTypes.h"
#include "platform/ui/cmd/Menu.h"

// Removes the pop-up that directly holds the command, at whatever depth; true
// only when the command is a direct item of menu itself (which stays).
bool RemoveSubmenuOfCommand(ui::Menu& menu, UINT command);

// The (sub-)menu whose direct items include the command, or null. position,
// when given, is the index in menu of the top-level pop-up the command was
// found under, -1 when it is a direct item of menu or was not found.
ui::Menu* FindMenuOfCommand(ui::Menu& menu, UINT command, int* position = nullptr);

// No separator at the start, none at the end, never two in a row.
void RemoveRedundantSeparators(ui::Menu& menu);
