#pragma once
// The wheel goes to the window under the pointer, by the program's rules rather
// than Qt's: with forwarding on, to the first registered area window that holds
// the pointer and contains the window under it, else to that window itself;
// with forwarding off, to the nearest listed target among that window and its
// parents, else as Qt delivers it. The window found is kept until the mouse
// moves, so steps that scroll another window under the pointer keep their target.

#include "platform/types/WinTypes.h"

namespace ui {

class Wnd;

// Each list holds at most this many windows; registrations beyond it are refused.
inline constexpr int MaxWheelWindows = 256;

void SetMouseWheelMode(bool on);
// Targets may be listed more than once and leave one listing per removal.
BOOL AddMouseWheelTarget(Wnd* wnd);
BOOL RemoveMouseWheelTarget(Wnd* wnd);
// Areas are listed once.
BOOL AddMouseWheelArea(Wnd* wnd);
BOOL RemoveMouseWheelArea(Wnd* wnd);
// Whether wheel events are being looked at at all (mode on, or targets listed).
bool IsMouseWheelHookInstalled();

} // namespace ui
