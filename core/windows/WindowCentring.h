#pragma once
// Places dialogs and pop-ups over the window they belong to.

#include "platform/ui/wnd/Wnd.h"

// Centres the window over parent, else over its own parent or owner; over the
// desktop when there is none or it is minimised. The window stays on the
// virtual screen and keeps its size and z-order.
void CenterWindowOnParent(ui::Wnd& window, ui::Wnd* parent);
