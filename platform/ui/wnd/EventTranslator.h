#pragma once
// Qt events as the Win32-shaped messages that handlers expect: mouse positions
// in client coordinates with MK_* key state, wheel deltas in 120ths, virtual
// keys with WM_CHAR for the typed text, sizes with their SIZE_* kind.

#include "platform/ui/wnd/Msg.h"

#include <QPoint>

#include <vector>

class QEvent;
class QMouseEvent;
class QWidget;

namespace ui {

// Messages for one event delivered to w; empty when the event has no message
// form (or one that needs window state, such as leave tracking).
std::vector<Msg> TranslateEvent(QWidget* w, QEvent* e);

// A mouse event as a message for `target`, which need not be the widget under
// the mouse (capture): positions are in target's client coordinates, from the
// corner of its client rectangle. Unless the window holds the capture, a
// press, release or button-free move over its non-client band is the WM_NC*
// message instead, with HTBORDER and the screen position; a move with a button
// down stays a client message, as the window that took the press keeps the drag.
Msg TranslateMouse(const QMouseEvent& e, const QWidget& target);

// HTCLIENT, or HTBORDER for a point of w (widget coordinates) in its window's
// non-client band.
int NonClientHitTest(const QWidget& w, QPoint local);

// Input the widget must not take as its own: presses and moves in the band.
// Releases still reach it, so that a press it took always ends.
bool KeptFromWidget(const Msg& m);

} // namespace ui
