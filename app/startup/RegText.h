#pragma once
// A string value read whole, up to its terminator.

#include "core/settings/RegSettings.h"

#include <string>

namespace app {

// Empty when the value is missing or unreadable.
std::u16string ReadRegText(const RegSettings& key, const WCHAR* name);

} // namespace app
