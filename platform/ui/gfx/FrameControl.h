#pragma once
// The standard parts of controls (check boxes, radio buttons, scroll arrows,
// caption buttons, menu marks) drawn by the application's style, so they look
// like the rest of the program's controls.

#include "platform/types/WinTypes.h"

class QPainter;
class QRect;

namespace ui {

// type DFC_*, state the DFCS_* kind and state bits; false for a part this layer does not draw.
bool DrawStyledFrameControl(QPainter& painter, const QRect& rc, UINT type, UINT state);

} // namespace ui
