#pragma once
// Pictures pasted from the clipboard. A bitmap ("image/bmp": a BMP file or
// a packed DIB) is preferred; a drawing ("image/svg+xml") is rendered at its
// own size over white. Everything that arrives is checked against the bytes
// it came in; anything unusable gives an empty handle.

#include "imaging/dib/DIBPtr.h"
#include "platform/types/WinTypes.h"

#include <cstdint>
#include <span>

class QMimeData;

// 1 when the clipboard holds a bitmap or a drawing, else 0. Needs a
// QGuiApplication, as every call here does.
int CanPasteDIB();
CDIBPtr PasteDIBFromClipboard();

// The same for given clipboard contents.
CDIBPtr PictureFromMimeData(const QMimeData& data);
// A packed DIB or BMP file; 16-bit bit-field pixels become 5-5-5.
CDIBPtr PictureFromBitmapBytes(std::span<const BYTE> bytes);

// Converts 16-bit bit-field pixels to 5-5-5 (red in bits 10-14, green 5-9,
// blue 0-4); does nothing unless bits is 16. Rows are padded to 4 bytes;
// source and destination may be the same memory.
void ConvertBitfields16To555(const std::uint32_t masks[3], const BYTE* source, BYTE* destination,
                             std::int32_t width, std::int32_t height, int bits);
