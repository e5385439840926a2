#pragma once
// The application-wide side of input: mouse capture, the PreTranslateMessage
// chain, key state, the focus's last move, and WM_ACTIVATEAPP to every
// top-level window.

#include "platform/ui/wnd/Hwnd.h"

class QWidget;

namespace ui::detail {

// Installs the filter on the application once; UI thread.
void InstallInputRouter();

void SetCaptureWindow(Hwnd h);
Hwnd CaptureWindow();

// The widget that gave the focus to `gaining` in its last move; null when the
// focus came to it from no widget. Qt tells a widget that it gained the focus
// but not from whom.
QWidget* FocusCameFrom(const QWidget* gaining);

} // namespace ui::detail
