#pragma once
// Pasting one picture into another at a position (y counted from the top),
// clipped by whole pixels at every edge.

#include "imaging/dib/DIBPtr.h"
#include "platform/types/WinTypes.h"

// A copy of the base with the overlay (converted to the base's format when
// they differ) pasted at placement.left, placement.top; empty on failure.
CDIBPtr PasteDIBCopy(const CDIBPtr& base, const CDIBPtr& overlay, const RECT& placement);
// In place; pictures of different bit counts are left alone.
void PasteDIBAt(const CDIBPtr& base, const CDIBPtr& overlay, const RECT& placement);
void PasteDIBAtPoint(const CDIBPtr& base, const CDIBPtr& overlay, POINT point);
