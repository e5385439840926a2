#pragma once
// Frames and dialogs remember where they were: the window layer's 44-byte
// placement record, kept as a binary value under the current user's key.
//
// Under Wayland a client cannot place its windows, so there only the size and
// the maximised state come back; under X11 the position does too.

#include "platform/types/WinTypes.h"
#include "platform/ui/wnd/Placement.h"
#include "platform/ui/wnd/Wnd.h"

#include <string_view>

using ui::WINDOWPLACEMENT;
using ui::WPF_RESTORETOMAXIMIZED;

inline constexpr int SW_SHOWDEFAULT = 10;
// The value name under which the mode frames keep their placement.
inline constexpr char16_t kModeWindowPlacementValue[] = u"ModeWndPos";

// Writes the placement under HKEY_CURRENT_USER\subKey; nothing when the key
// cannot be opened for writing.
void SaveWindowPlacement(std::u16string_view subKey, std::u16string_view valueName, const ui::Wnd& window);

// Without a stored value the window is shown with showCmd, which is returned.
// Otherwise the stored command (a minimised one becomes maximised or normal,
// as the window was before it was minimised) is returned, and the placement
// is applied with showCmd, or the stored command for SW_SHOWDEFAULT. SW_HIDE
// with a maximised placement prepares the window maximised but keeps it hidden.
int RestoreWindowPlacement(std::u16string_view subKey, std::u16string_view valueName, ui::Wnd& window, int showCmd);

// The same for the mode frames' "ModeWndPos": applied hidden when showCmd is
// SW_HIDE, normal when it was stored minimised; returns the stored command
// as it is (or showCmd without a value).
int RestoreModeWindowPlacement(std::u16string_view subKey, ui::Wnd& window, int showCmd);
