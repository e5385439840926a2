#pragma once
// Packed DIBs (header, colour table and rows in one block, as the clipboard
// and other processes exchange pictures) to and from DIB sections.

#include "platform/gdi/DIBSection.h"

#include <span>
#include <vector>

// The section's header, colour table and rows. biCompression becomes BI_RGB
// as every reader of packed DIBs expects, except for 16-bit grey, whose rows
// would otherwise read as 5-5-5 colour. Empty for a bad handle and for a
// section that stores its top row first (a packed DIB is bottom-up).
std::vector<BYTE> HBITMAPToPackedDIB(HBITMAP section);

// A new section (the caller deletes it) holding the packed DIB, which is
// checked field by field against the block; null when it is inconsistent,
// memory runs out or no bitmap factory exists.
HBITMAP PackedDIBToHBITMAP(std::span<const BYTE> block);
