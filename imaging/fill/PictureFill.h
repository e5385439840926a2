#pragma once
// Whole-picture fill, copy and brightness measurement.

#include "imaging/dib/DIBPtr.h"
#include "platform/types/WinTypes.h"

#include <cstdint>

// Every pixel the colour 0x00BBGGRR; alpha is 16-bit (32-bit pictures take
// its high byte). 64-bit pictures may be banded; others need one block of
// rows. 1 filled, 0 refused (empty, banded, 1- or 4-bit).
int FillDIB(const CDIBPtr& dib, COLORREF colour, std::uint16_t alpha);
// Same format and size; each row's packed bytes copied. False when refused.
bool CopyDIBPixels(const CDIBPtr& source, const CDIBPtr& destination);
// 24-bit pictures; the rectangle's rows are storage rows bottom..top-1 (top
// >= bottom), columns left..right-1; pixels outside either picture are
// skipped. 1 done, 0 refused.
int PasteRect24(const CDIBPtr& source, const CDIBPtr& destination, const RECT& rect);
int ExtractRect24(const CDIBPtr& source, const CDIBPtr& destination, const RECT& rect);
// Mean of (R + G + B) / 3, counting only pixels whose mask sample is non-zero
// when a mask of the picture's size is given; 0 when nothing counted, -1 when
// refused.
int AverageBrightness24(const CDIBPtr& dib, const CDIBPtr& mask = CDIBPtr());
int AverageBrightness64(const CDIBPtr& dib, const CDIBPtr& mask = CDIBPtr());
