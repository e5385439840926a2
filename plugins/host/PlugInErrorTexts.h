#pragma once
// The texts of plug-in result codes, per kind: a module's own codes (at or below
// -1000) in its own words, the others from the host's table.

#include "plugins/host/PlugIn.h"

#include <string>

namespace plugins {

// The text of `code` for a plug-in of `kind` (`plugIn` may be null). Returns 0,
// or the kind's failure value when the code has no text.
int GetPlugInErrorText(const PlugInKind& kind, PlugIn* plugIn, std::int32_t code, std::size_t capacity,
                       std::string& text);

} // namespace plugins
