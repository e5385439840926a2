#pragma once
// The display scaler's enlargements into 24-bit rows: hard-edged pixel
// replication, and separable linear interpolation in 23-bit fixed point.

#include "imaging/display/DisplayReducer.h"

// Each source pixel of the rectangle fills its block of destination pixels;
// source row rect.y goes to target row 0. The warning may be null.
void ReplicateToBGR(const DisplaySource& source, const SourceRect& rect, const ReduceTarget& target,
                    const ClipWarning* warning);

// Smooth enlargement into a buffer of target.height + 1 rows at positive
// stride target.step: source row rect.y lands in the buffer's last row, each
// next source row lower in memory, and the first buffer row receives the row
// after the rectangle (or the picture's last row again) and is not shown.
void EnlargeSmoothToBGR(const DisplaySource& source, const SourceRect& rect, const ReduceTarget& target);
