#pragma once
// Bitmap forms of the display scaler: a picture made at another size for the
// views and thumbnails. Reductions use the display scaler's block averaging
// (24-bit results, or 8-bit grey for grey pictures); enlargements and the
// formats the block averaging cannot read go through CResample.

#include "imaging/dib/DIBPtr.h"
#include "platform/types/WinTypes.h"

// 1 when out holds the source scaled to size; 0 for an empty source, a
// non-positive size or no memory (out is then empty). 8-bit grey sources
// shrinking in both directions stay 8-bit grey unless noGrey is set.
int ScaleDIB(const CDIBPtr& source, CDIBPtr& out, SIZE size, bool noGrey = false);
// Fills target (kept at its size) from the source; an enlargement, and any
// source of 32 bits or 16-bit grey, replaces target's bitmap by the result.
int ScaleDIBTo(const CDIBPtr& source, CDIBPtr& target);
// Reductions into an existing 24-bit (grey form: 8-bit) target; 0 and
// nothing written for an empty source, a null target, a wrong target depth or
// a source the form cannot read (ReduceDIB64 reads 64-bit sources only,
// ReduceGreyDIB8 8-bit ones).
int ReduceDIB24(const CDIBPtr& source, const CDIBPtr& target);
int ReduceGreyDIB8(const CDIBPtr& source, const CDIBPtr& target);
int ReduceDIB64(const CDIBPtr& source, const CDIBPtr& target);
// CResample to target's size; target takes the result. 1 when it holds one.
int EnlargeDIB(const CDIBPtr& source, CDIBPtr& target);
// True for an 8-bit grey source larger than size in both directions.
bool CanReduceGrey(const CDIBPtr& source, SIZE size);
