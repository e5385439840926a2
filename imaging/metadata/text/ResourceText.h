#pragma once
// Texts of the language resource module by number. The metadata code does not
// depend on the window layer: the application hands in its language module
// through this small interface, and tests hand in a table of their own.

#include "platform/types/WinTypes.h"

#include <memory>
#include <optional>
#include <string>

namespace metadata {

class TextModule {
public:
    virtual ~TextModule() = default;
    virtual std::optional<std::u16string> String(UINT id) const = 0;
};

// The module a null module argument stands for; returns the previous one.
std::shared_ptr<const TextModule> SetLanguageTexts(std::shared_ptr<const TextModule> module);

// The text with that number; a missing text (or no module at all) is empty.
std::u16string LoadResourceText(const TextModule* module, UINT id);

} // namespace metadata
