#pragma once
// Mirrored copy of a picture for the flip commands and mirrored orientations.

#include "imaging/convert/BufferConvert.h"
#include "imaging/dib/DIBPtr.h"

// A new bitmap in the source's format and palette, mirrored horizontally
// and/or flipped vertically; empty on failure or when the callback stops it.
CDIBPtr FlipDIB(const CDIBPtr& source, bool mirrorHorizontally, bool flipVertically,
                ConvertCallback progress = nullptr, void* context = nullptr, double progressStart = 0.0,
                double progressEnd = 1.0);
