#pragma once
// Qt key codes to the virtual-key codes that key handlers and accelerator
// tables are written in, and back.

#include "platform/types/WinTypes.h"

#include <Qt>

namespace ui {

// 0 for keys without a virtual-key code. keypad selects the number-pad codes.
UINT VirtualKeyFromQt(int qtKey, bool keypad);
// Qt::Key for a virtual key (letters, digits, function and editing keys); 0 when unknown.
int QtKeyFromVirtualKey(UINT vk);

// State of a key as of the message being handled: bit 0x8000 set while it is down.
SHORT GetKeyState(UINT vk);
// Kept by the input translation as each input event arrives.
void RecordModifiers(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons);

} // namespace ui
