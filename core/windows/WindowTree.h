#pragma once
// Walking and changing windows as a whole: style bits, messages passed on to
// owned pop-ups and child windows (a frame hands on a colour change this way),
// scrolling with a clean repaint, and keeping a list's focused item in view.

#include "platform/types/WinTypes.h"
#include "platform/ui/wnd/Wnd.h"

#include <functional>

// new style = (values AND mask) OR (old AND NOT mask); true when the old
// style was not 0.
bool SetWindowStyleBits(ui::Wnd& window, DWORD mask, DWORD values);

// Enumeration in the shape the callers were written for: the callback answers
// TRUE to go on. Top-level windows, and every descendant of a window.
using WindowCallback = std::function<BOOL(ui::Wnd&)>;
void EnumWindows(const WindowCallback& callback);
void EnumChildWindows(ui::Wnd& parent, const WindowCallback& callback);

struct OwnedWindowMessage {
    ui::Wnd* owner = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};
struct ChildWindowMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Sends the message when the window's owner is the record's owner.
BOOL SendToOwnedWindowsCallback(ui::Wnd& window, const OwnedWindowMessage& record);
BOOL SendToChildWindowsCallback(ui::Wnd& window, const ChildWindowMessage& record);
BOOL InvalidateWindowCallback(ui::Wnd& window);

// Scrolls the client area (or the rectangle) and repaints what was uncovered.
void ScrollWindowAndRepaint(ui::Wnd& window, int dx, int dy, const RECT* scroll);

// Brings the focused item of a list to the middle of the view (to plain view
// in an icon view); nothing when no item has the focus.
void CentreFocusedListItem(ui::Wnd& list);
