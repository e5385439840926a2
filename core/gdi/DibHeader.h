#pragma once
// Reading packed device-independent bitmaps that other code hands over as
// plain memory: a 40-byte (or larger) info header or the old 12-byte core
// header, told apart by the size in their first field, then the colour table
// and the rows.

#include "platform/types/BitmapTypes.h"
#include "platform/types/WinTypes.h"

#include <QImage>

// Bytes of the colour table after the header: 3 per colour for a core
// header, 4 otherwise; the count from the used-colours field when set, else
// 2, 16 or 256 for 1, 4 and 8 bits, 0 for every other bit count.
DWORD DibColorTableSize(const void* header);

// A copy of the picture as a top-down image; null for a layout it cannot
// read (compressed rows, unusual bit counts, absurd sizes).
QImage DibToImage(const BITMAPINFO* info, const void* bits);
