#pragma once
// What the program's own bars share: the scheme colour of a bar background
// kind, and the way the visual style finds the bar object behind a Qt bar.

#include "platform/types/WinTypes.h"

class QWidget;

namespace controls {

// Scheme entries BarBack0 to BarBack2 for kinds 0 to 2; `otherwise` for any other kind.
COLORREF BarBackOfKind(int kind, COLORREF otherwise);

// Records (or, with null, forgets) the object that owns a bar widget under a name.
void SetBarOwner(QWidget* bar, const char* name, void* owner);
// The recorded owner; null for none or no widget.
void* BarOwner(const QWidget* bar, const char* name);

} // namespace controls
