#pragma once
// The values of records 0 to 3 of the colour schemes: the light, medium and
// dark greys and the system colours, with the entries derived from others.

#include "app/controls/ColorSchemes.h"

namespace controls {

void FillSchemeRecords(ColorSchemeTableData& table);

} // namespace controls
