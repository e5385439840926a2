#pragma once
// Parks a bitmap in a file of its own and brings it back, so that pictures
// kept only for going back (undo states, brush masks) leave memory meanwhile.
// The file holds a UTF-16LE text "width;height;bits;stride;" followed by the
// storage rows, bottom row first, each exactly as it lay in memory.

#include "imaging/dib/DIBPtr.h"

#include <string>

// A new empty file (mode 0600) in the user's private temporary folder for a
// parked bitmap; "" when none can be made. Deleting it is the caller's job.
std::u16string MakeBitmapSwapFile();

// Writes 24-bit, 64-bit, 8-bit grey and 32-bit bitmaps over the file at path.
// Any other format, or a failed write, leaves no file there and returns false.
bool WriteDIBToDiskFile(const CDIBPtr& dib, const std::u16string& path);

// Reads a parked bitmap back into a new registered bitmap, its rows in 4 MiB
// bands when forceBands is set. A file whose header is malformed or
// inconsistent with its length gives an empty handle without touching the
// factory's allocation-failed flag; only a memory shortage sets it.
CDIBPtr GetDIBFromDiskFile(const std::u16string& path, bool forceBands = false);
