#pragma once
// Reading whole values and whole name lists from an open key without a fixed
// buffer size: names and values of any length come back complete, and a value
// that another process rewrites between the size query and the read is read
// again at its new size.

#include "platform/registry/Registry.h"

#include <string>
#include <vector>

namespace regkey {

// The value's type (when asked) and all its bytes; the registry result.
LSTATUS ReadWholeValue(HKEY key, const WCHAR* name, DWORD* type, std::vector<BYTE>& data);

// Names in the store's enumeration order; the listing ends at the first index
// that cannot be read.
std::vector<std::u16string> SubKeyNames(HKEY key);
std::vector<std::u16string> ValueNames(HKEY key);

} // namespace regkey
