#pragma once
// Message numbers by name that every process of the user agrees on, so that
// programs can post them to each other's windows.

#include "platform/types/WinTypes.h"

#include <string_view>

namespace ui {

// A number from 0xC000 up; the same name (any case) gets the same number in
// every process of the user. 0 for an empty name, a name with a line break,
// or when every number is taken.
UINT RegisterWindowMessage(std::u16string_view name);

} // namespace ui
