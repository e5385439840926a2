#pragma once
// A key press the window code makes itself, as if the user had typed it: it
// is queued behind the keystroke being handled, so it lands where that
// keystroke left the caret. It goes to the given window only, never to
// whatever window of another program has the keyboard.

#include "platform/types/WinTypes.h"

namespace ui {

class Wnd;

// Queues a press and a release of the virtual key (letters and digits type
// their character). FALSE for a window without a widget or an unknown key.
BOOL PostKeyPress(Wnd& target, UINT vk);

} // namespace ui
