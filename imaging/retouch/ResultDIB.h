#pragma once
// Results "in the source's format": same size, bit count, colour table and
// grey flag, with fresh pixel memory.

#include "imaging/dib/DIBPtr.h"

// Rows in one block when contiguous is set (for kernels that address rows by
// offset); empty when the source is empty or memory runs out.
CDIBPtr CreateDIBLike(const CDIBPtr& source, bool contiguous = false);
// Both hold bitmaps of the same width, height and bit count.
bool SameGeometry(const CDIBPtr& a, const CDIBPtr& b);
