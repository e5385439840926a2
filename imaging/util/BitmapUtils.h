#pragma once
// Small whole-picture services shared by several subsystems: comparing and
// averaging pictures, copying row bands, pasting, bringing a picture to one
// of the editor's working formats, the transparency checkerboard tile and the
// fading line of the scratch effect. Processor features come from
// platform/cpu (IsCpuFeatureSupported), which also checks operating-system
// support for the vector registers.

#include "imaging/dib/DIBPtr.h"
#include "platform/types/BitmapTypes.h"

#include <cstdint>

// Equal width and height and equal row bytes (formats and palettes are not
// compared; trailing bits of a partial last byte are ignored).
bool AreDIBsEqual(const CDIBPtr& a, const CDIBPtr& b);
// Mean colour 0x00BBGGRR of a 24 bpp picture (means of row means); 0 otherwise.
COLORREF GetAverageColor(const CDIBPtr& dib);
// Copies storage rows [from, from + end - first) of source into destination
// rows [first, end). Both pictures need the same stride; the packed row
// length is what is copied, so a padded or banded layout never overruns.
bool CopyDIBRows(const CDIBPtr& source, const CDIBPtr& destination, std::int32_t first, std::int32_t end,
                 std::int32_t from);
// Pastes the whole source at (x, y), counted from the top of a 24 bpp
// destination; the parts outside the destination are clipped away.
// False when the destination is not 24 bpp or nothing overlaps.
bool PasteDIB24(const CDIBPtr& source, const CDIBPtr& destination, std::int32_t x, std::int32_t y);
// Converts to 64 bpp, 24 bpp, 16-bit grey or 8-bit grey with the identity
// grey palette, whichever is cheapest; true when the handle holds a picture.
bool NormalizePixelFormat(CDIBPtr& dib);
// Square 32 bpp tile of n × n: the lower-left and upper-right quadrants have
// grey level a, the others b.
CDIBPtr CreateCheckerboardDIB(std::int32_t n, BYTE a, BYTE b);
// A grey line, full at its middle and half as bright at both ends, written
// into 24-bit pixel memory; pixels outside the picture are skipped. The
// segment (x0, y0, x1, y1 in storage coordinates) may come back with its
// endpoints swapped.
void DrawFadingLine(std::int32_t segment[4], BYTE* bits, std::int32_t stride, std::int32_t height,
                    std::int32_t width);
