#pragma once
// Soft 8-bit grey masks for local edits. Points are in storage coordinates
// (x from the left, y counting storage rows from the first stored row). The
// progress callback sees (context, row, height); 0 cancels and the result is
// then empty, as it is on a lack of memory.

#include "imaging/convert/BufferConvert.h"
#include "imaging/dib/DIBPtr.h"
#include "platform/types/WinTypes.h"

// A graduated band between the lines through A and through B perpendicular
// to AB: 255 on A's line falling as e^(−(dA / |AB|)² / 0.2) to about 2 on B's,
// 255 beyond A and 0 beyond B. When A = B there is no band: a hard step with
// 255 at and left of A's column and 0 right of it.
CDIBPtr CreateGradientMask(SIZE size, POINT a, POINT b, ConvertCallback progress = nullptr,
                           void* context = nullptr);

// An ellipse with the diameter |AB| along AB and `across` across it, centred
// on AB's midpoint: 0 inside and 255 outside (swapped when invert is set),
// then feathered with a Gaussian blur whose radius grows with the feather
// percentage (0 counts as 1).
CDIBPtr CreateEllipseMask(SIZE size, POINT a, POINT b, double across, bool invert, int feather,
                          ConvertCallback progress = nullptr, void* context = nullptr);
