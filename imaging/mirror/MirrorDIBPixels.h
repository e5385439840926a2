#pragma once
// Mirrors a picture horizontally, vertically or both into a destination of
// the same size and format: the kernel behind flipping pictures.

#include "imaging/convert/BufferConvert.h"
#include "imaging/dib/DIBPtr.h"

// Depths 1, 4, 8, 16, 24, 32 and 64. Progress is reported in percent inside
// [rangeStart, rangeEnd]; a zero answer stops. False for another depth, a
// destination of another size or depth, or a stop (the destination is then
// partly written).
bool MirrorDIBPixels(const CDIBPtr& source, const CDIBPtr& destination, bool horizontal, bool vertical,
                     ConvertCallback progress = nullptr, void* context = nullptr, double rangeStart = 0.0,
                     double rangeEnd = 1.0);
