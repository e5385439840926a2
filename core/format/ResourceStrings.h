#pragma once
// String resources by number, from the module the caller names. The utility
// functions take their unit names, captions and messages through this
// interface, so that the tray hub can serve them from its own table and the
// other programs from their language module.

#include "platform/types/WinTypes.h"

#include <optional>
#include <string>

class ResourceStrings {
public:
    virtual ~ResourceStrings() = default;
    // Nothing when the module has no string of that number.
    virtual std::optional<std::u16string> LoadString(UINT id) const = 0;
};

// The strings of the program's language module (and the modules it falls
// back to), as the window layer loads them.
class LanguageModuleStrings final : public ResourceStrings {
public:
    std::optional<std::u16string> LoadString(UINT id) const override;
};
