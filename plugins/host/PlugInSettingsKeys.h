#pragma once
// Where the plug-in host keeps its settings in the store.

#include "platform/types/WinTypes.h"

namespace plugins {

inline constexpr const WCHAR* kSettingsKey = u"Software\\Qel Systems\\PlugIns\\V2";
inline constexpr const WCHAR* kQuarantineKey = u"Software\\Qel Systems\\PlugIns\\V2\\Quarantine";
inline constexpr const WCHAR* kGeneralInfoSubKey = u"InfoCache\\General";
inline constexpr const WCHAR* kInfoCacheSubKeyPrefix = u"InfoCache\\";

} // namespace plugins
