#pragma once
// Small helpers over the window code's 32-bit bitmaps (tool and menu images,
// icons with alpha). Pixels are blue, green, red, alpha in memory. Each
// alpha helper refuses (false) a bitmap that is empty or not 32 bits deep.

#include "platform/types/WinTypes.h"
#include "platform/ui/gfx/Bitmap.h"

// Sets the alpha byte of every pixel.
bool SetBitmapAlpha(ui::Bitmap& bitmap, BYTE alpha);
// True when some pixel's alpha byte is not 0.
bool BitmapHasAlpha(const ui::Bitmap& bitmap);
// Multiplies blue, green and red by alpha / 255 (rounding down). With
// colourKey every pixel is first made opaque, and each pixel of the colour
// of the picture's bottom-left pixel becomes fully transparent.
bool ScaleBitmapByAlpha(ui::Bitmap& bitmap, bool colourKey);
// A new bitmap holding the area at (x, y) of the given size; parts outside
// the source come out black.
ui::Bitmap CopyBitmapRect(const ui::Bitmap& bitmap, int x, int y, int width, int height);
