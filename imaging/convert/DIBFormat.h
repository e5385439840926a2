#pragma once
// The one entry for converting a picture handle to another pixel format,
// reducing it to a palette or 5-5-5 colour, making it true colour or giving it
// alpha, and adapting it to the screen's depth. The source is never changed;
// when nothing is to be done the source handle itself is the answer.

#include "imaging/convert/BufferConvert.h"
#include "imaging/dib/DIBPtr.h"

CDIBPtr ConvertDIBPixelFormat(const CDIBPtr& source, int targetFormat, ConvertCallback progress = nullptr,
                              void* context = nullptr, const RGBQUAD* palette = nullptr, int paletteSize = 0);
// 24 and 64 bits stay; 16-bit grey becomes 64 bits; anything else 24 bits.
CDIBPtr EnsureTrueColorDIB(const CDIBPtr& source, ConvertCallback progress = nullptr, void* context = nullptr);
// 32 and 64 bits stay; others go to whichever of the two is cheaper.
CDIBPtr EnsureAlphaFormat(const CDIBPtr& source);
// Method 0-2: colour cube (nearest, ordered dither, error diffusion); 3 and
// 2 with a fixed palette: median cut. Output 8 bits (2 to 256 colours) or
// 16 bits 5-5-5 (colours 0).
CDIBPtr ReduceColorsDIB(const CDIBPtr& source, int method, int outputBits, int colours,
                        const RGBQUAD* fixedPalette = nullptr);
// screenBits is the depth of the screen the picture is shown on.
CDIBPtr AdaptDIBToDisplay(const CDIBPtr& source, bool dither, int screenBits);
