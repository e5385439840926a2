#pragma once
// Which keys a focused control keeps from dialog navigation (Tab, Enter, Esc):
// the control's WM_GETDLGCODE answer, with the standard controls' own answer
// where its handler gives none or adds to the default.

#include "platform/types/WinTypes.h"
#include "platform/ui/wnd/Msg.h"

namespace ui {

class Wnd;

LRESULT QueryDialogCode(Wnd& control, const Msg& key);
// Whether the control takes the key message itself instead of the dialog.
bool ControlWantsKey(Wnd& control, const Msg& key);

} // namespace ui
