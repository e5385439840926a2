#pragma once
// Turned copy of a picture for the rotate commands and turned orientations.

#include "imaging/convert/BufferConvert.h"
#include "imaging/dib/DIBPtr.h"

// A new bitmap in the source's format and palette, turned by a multiple of
// 90 degrees (negative angles turn the other way; 90 is clockwise on
// screen); empty for any other angle, on failure or when the callback stops it.
CDIBPtr RotateDIB(const CDIBPtr& source, int angle, ConvertCallback progress = nullptr, void* context = nullptr,
                  double progressStart = 0.0, double progressEnd = 1.0);
