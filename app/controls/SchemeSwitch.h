#pragma once
// Switching the colour scheme while windows are open: the new scheme becomes
// current, the visual manager re-reads its colours, and every window of the
// program repaints in the new scheme.

namespace controls {

void ApplyColorScheme(int scheme);

} // namespace controls
