#include "plugins/host/OptionalComponents.h"

#include "core/settings/RegSettings.h"

#include <dlfcn.h>

namespace plugins {

namespace {

constexpr DWORD kUnknown = 0xFFFFFFFFu;

bool Remember(RegSettings& settings, const WCHAR* name, DWORD fallback, bool present)
{
    const DWORD now = present ? 1 : 0;
    if (settings.ReadDword(name, fallback) == now)
        return false;
    settings.WriteDword(name, now);
    return true;
}

} // namespace

bool IsGhostscriptInstalled()
{
    void* library = ::dlopen("libgs.so.10", RTLD_LAZY | RTLD_LOCAL);
    if (library)
        ::dlclose(library);
    return library != nullptr;
}

bool PlugInComponentStateChanged(RegSettings& settings, const std::string& path, const PlugInRoles& roles)
{
    const std::string name = FileNameOf(path);
    if (SameFileName(name, roles.mediaDecoder)) {
        const bool quickTime = Remember(settings, u"LAST-QT-STATE", kUnknown, IsQuickTimeInstalled());
        const bool directX = Remember(settings, u"LAST-DX-STATE", kUnknown, IsDirectX9Installed());
        return quickTime || directX;
    }
    if (SameFileName(name, roles.postScriptDecoder))
        return Remember(settings, u"LAST-GS-STATE", 0, IsGhostscriptInstalled());
    return false;
}

} // namespace plugins
