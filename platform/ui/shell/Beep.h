#pragma once
// The alert sound of message boxes and refused keys; the kind is accepted for
// the callers' sake, the desktop plays its one bell for every kind.

#include "platform/types/WinTypes.h"

namespace ui {

BOOL MessageBeep(UINT type);

} // namespace ui
