#pragma once
// Qt events as the Win32-shaped messages that handlers expect: mouse positions
// in client coordinates with MK_* key state, wheel deltas in 120ths, virtual
// keys with WM_CHAR for the typed text, sizes with their SIZE_* kind.

#include "platform/ui/wnd/Msg.h"

#include <vector>

class QEvent;
class QMouseEvent;
class QWidget;

namespace ui {

// Messages for one event delivered to w; empty when the event has no message
// form (or one that needs window state, such as leave tracking).
std::vector<Msg> TranslateEvent(QWidget* w, QEvent* e);

// A mouse event as a message for `target`, which need not be the widget under
// the mouse (capture): positions are in target's client coordinates.
Msg TranslateMouse(const QMouseEvent& e, const QWidget& target);

} // namespace ui
