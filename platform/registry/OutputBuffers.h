#pragma once
// Handing names and data out into the caller's buffers with the usual size
// rules, shared by the key and the value functions.

#include "platform/types/WinTypes.h"

#include <string_view>
#include <vector>

namespace reg {

// Copies a name with its NUL and sets `*chars` to its length without the NUL;
// ERROR_MORE_DATA when `*chars` (which counts the NUL) is too small.
DWORD CopyName(std::u16string_view name, WCHAR* buffer, DWORD* chars);

// With no buffer only the size is reported; a buffer that is too small gives
// ERROR_MORE_DATA with the size needed; a buffer without a size is refused.
DWORD CopyData(const std::vector<BYTE>& bytes, BYTE* data, DWORD* dataBytes);

} // namespace reg
