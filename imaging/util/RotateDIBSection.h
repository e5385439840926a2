#pragma once
// Quarter turns of a page's DIB section together with the palette it is
// shown through.

#include "platform/gdi/DIBSection.h"
#include "platform/types/BitmapTypes.h"

#include <span>

// A new section (the caller deletes it) turned by 90 (clockwise as seen),
// 180, 270 or -90 degrees, in the source's depth, width and height swapped
// for the quarter turns, rows in the source's order (top row first or last).
// Its colour table keeps the source's indexes: entry i takes palette entry i
// where the palette has one and the source's own entry otherwise. Null for
// angle 0, an angle that is not a quarter turn, a bad handle, a depth the
// turn cannot handle (48 bits) or a memory shortage.
HBITMAP RotateDIBSection(HBITMAP section, std::span<const PALETTEENTRY> palette, int angle);
