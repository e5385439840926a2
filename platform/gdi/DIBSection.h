#pragma once
// Device-independent bitmap sections: pictures whose rows drawing code and
// imaging code share, addressed by an HBITMAP handle. There is no display
// server bitmap behind a section: it is a header, its colour table and
// uncompressed rows in memory of its own, zeroed when created.
//
// Handles are numbers looked up in a process-wide table, never addresses, and
// a number is never given out twice: a deleted, stale or made-up handle is
// refused instead of reaching freed memory. Every function may be called from
// any thread; the rows themselves are not guarded.

#include "platform/types/BitmapTypes.h"

#include <memory>

struct HBITMAP__;
using HBITMAP = HBITMAP__*;

struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;     // rows, whatever their order
    LONG bmWidthBytes = 0; // bytes from one storage row to the next
    WORD bmPlanes = 0;
    WORD bmBitsPixel = 0;
    void* bmBits = nullptr;
};

struct DIBSECTION {
    BITMAP dsBm;
    // The header as the section holds it: a negative biHeight stores the top
    // row first; deeper than 8 bits there is no colour table (biClrUsed 0).
    BITMAPINFOHEADER dsBmih;
    // The section's colour table (as many entries as dsBmih announces), valid
    // as long as the section lives.
    const RGBQUAD* dsColors = nullptr;
};

// A section of the header's size and depth (1, 4, 8, 16, 24, 32, 48 or 64
// bits, biSize 40, one plane) with the header's colour table copied; *bits
// (when given) receives the rows. Compressed layouts (run lengths, bit-field
// masks, embedded files) are refused; other compression codes are the
// caller's own and kept. Null, and *bits null, on refusal or lack of memory.
HBITMAP CreateDIBSection(const BITMAPINFO* info, void** bits);

// Fills a DIBSECTION (bytes = sizeof(DIBSECTION)) or just its BITMAP
// (bytes = sizeof(BITMAP)); returns the bytes written, 0 for a handle that is
// not a live section or another size.
int GetObject(HBITMAP section, int bytes, void* out);

// Copies up to count colour-table entries from entry first on; returns how
// many were copied (0 for a bad handle or a section without table).
UINT GetDIBColorTable(HBITMAP section, UINT first, UINT count, RGBQUAD* colours);

// Ends the handle; FALSE when it was not a live section.
BOOL DeleteObject(HBITMAP section);

// Keeps the section's rows and colour table alive beyond DeleteObject for as
// long as the returned holder lives (for code that wraps the rows while
// another owner may delete the handle); empty for a bad handle.
std::shared_ptr<const void> RetainDIBSection(HBITMAP section);
