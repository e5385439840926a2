#pragma once
// Dialogs of the language modules always take the application's interface
// font, whichever face their template names, so that every language renders
// in a font that has its characters.

#include "platform/types/WinTypes.h"
#include "platform/ui/res/Templates.h"

#include <optional>

// The template with the system's dialog font; a template asking for the
// classic 8 points gets the system font's own size, other sizes are kept.
void UseSystemDialogFont(ui::DialogTemplate& dialog);

// The template from the resource modules, so changed; nothing when no module has it.
std::optional<ui::DialogTemplate> LoadDialogTemplateWithShellFont(UINT id);
