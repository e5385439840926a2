#pragma once
// Quarter turns of a picture's pixels into a destination made for the turned
// size: the kernel behind the rotate commands and turned orientations.

#include "imaging/convert/BufferConvert.h"
#include "imaging/dib/DIBPtr.h"

// A quarter turn is one of 0, 90, 180 or 270 after (angle + 360) mod 360;
// false for any other angle. 90 turns clockwise as seen on screen.
bool NormalizeQuarterTurn(int angle, int& quarterTurn);

// Depths 1, 4, 8, 16, 24, 32 and 64; the destination has the source's depth
// and its width and height, swapped for 90 and 270. Progress is reported in
// percent inside [progressStart, progressEnd]; a zero answer stops. False for
// another angle or depth, a destination of the wrong size or depth, or a
// stop (the destination is then partly written).
bool RotateKernel(const CDIBPtr& source, const CDIBPtr& result, int angle, ConvertCallback progress = nullptr,
                  void* context = nullptr, double progressStart = 0.0, double progressEnd = 1.0);
