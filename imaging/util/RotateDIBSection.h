#pragma once
// Quarter turns of a page bitmap together with the palette it is shown
// through. The window layer's bitmaps are 32-bit only, so the bitmap that
// holds palette indexes here is the CDIB.

#include "imaging/dib/DIBPtr.h"
#include "platform/types/BitmapTypes.h"

#include <span>

// A new bitmap turned by 90 (clockwise on screen), 180, 270 or -90 degrees,
// in the source's format, width and height swapped for the quarter turns,
// rows at the source format's stride (a multiple of 4). Its colour table
// keeps the source's indexes: entry i takes palette entry i where the palette
// has one and the source's own entry otherwise. Empty for angle 0, an angle
// that is not a quarter turn, an empty source or a memory shortage.
CDIBPtr RotateDIBSection(const CDIBPtr& section, std::span<const PALETTEENTRY> palette, int angle);
