#pragma once
// Where the pointer is and what of ours lies under it. Only the program's own
// windows are found or sampled: other programs' windows and the desktop are
// neither named nor read, which is all the window code needs and all a
// desktop without a shared screen allows.

#include "platform/types/WinTypes.h"

namespace ui {

class Wnd;

// Screen coordinates of the pointer.
BOOL GetCursorPos(POINT* pt);
// Moves the pointer where the platform lets a program do so; FALSE where it stayed.
BOOL SetCursorPos(int x, int y);
// The innermost of our visible windows under a screen point; null over anything else.
Wnd* WindowFromPoint(POINT screen);
// The colour our window shows at a screen point; CLR_INVALID outside our windows.
COLORREF GetOwnPixel(POINT screen);

} // namespace ui
