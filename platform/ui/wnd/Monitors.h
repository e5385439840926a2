#pragma once
// Monitors as the window code asks for them: which one holds a point, a
// rectangle or a window, its full and work rectangles, and the virtual screen
// (the union of all of them). Handles are positions in the screen list plus
// one, so 0 is "no monitor"; they are good until the screens change.

#include "platform/types/WinTypes.h"

#include <vector>

namespace ui {

class Wnd;

using HMONITOR = int;

inline constexpr DWORD MONITOR_DEFAULTTONULL = 0;
inline constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
inline constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;
inline constexpr DWORD MONITORINFOF_PRIMARY = 1;

struct MONITORINFO {
    DWORD cbSize = sizeof(MONITORINFO);
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags = 0;
};

// In the system's order, the primary first.
std::vector<HMONITOR> EnumMonitors();
// The monitor sharing the largest area with rc; when none does, `flags` decides.
HMONITOR MonitorFromRect(const RECT& rc, DWORD flags);
HMONITOR MonitorFromPoint(POINT pt, DWORD flags);
HMONITOR MonitorFromWindow(const Wnd& wnd, DWORD flags);
BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info);
RECT VirtualScreenRect();

} // namespace ui
