#pragma once
// The application-wide side of input: mouse capture, the PreTranslateMessage
// chain, key state, and WM_ACTIVATEAPP to every top-level window.

#include "platform/ui/wnd/Hwnd.h"

namespace ui::detail {

// Installs the filter on the application once; UI thread.
void InstallInputRouter();

void SetCaptureWindow(Hwnd h);
Hwnd CaptureWindow();

} // namespace ui::detail
