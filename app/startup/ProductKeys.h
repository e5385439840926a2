#pragma once
// Where the main program keeps its settings and how it names what it shares
// with later starts of itself.

#include "platform/types/WinTypes.h"

namespace app {

// Under the current user's hive (and the machine-wide one for defaults).
inline constexpr const WCHAR* kRegistryRoot = u"Software\\Qel Systems\\Vantix Korvane\\90";
// Below the registry root: where later starts leave their command lines.
inline constexpr const WCHAR* kHandOverSubKey = u"ZEB";
inline constexpr const WCHAR* kInstanceMutexName = u"VantixKor90-Instance";
inline constexpr const WCHAR* kAllowWriteSemaphoreName = u"VantixKor90-AllowWrite";
// The program's name as its language module is named.
inline constexpr const WCHAR* kProgramName = u"torvane";

} // namespace app
