#pragma once
// Mask arithmetic of the editor on grey masks (8-bit, format 72, or 16-bit
// where stated): 0 is not selected, other values the degree of selection.

#include "imaging/dib/DIBPtr.h"
#include "platform/types/WinTypes.h"

// 0 where a 24-bit pixel equals the key colour (0x00BBGGRR), 255 elsewhere.
CDIBPtr CreateColorKeyMask(const CDIBPtr& dib, COLORREF key);
// Product of two masks of one size (255 x 255 gives 255).
CDIBPtr IntersectMasks(const CDIBPtr& a, const CDIBPtr& b);
// a := max(a, b) in place; both 8-bit and of one size.
bool MergeMaskMaximum(const CDIBPtr& a, const CDIBPtr& b);
// Moves the masked part of a 32- or 64-bit layer into a new picture: the new
// picture keeps alpha only under the mask, the layer loses it there.
CDIBPtr CutMaskedPixels(const CDIBPtr& layer, const CDIBPtr& mask);
// Moves masked grey values (8 or 16 bits) into a new picture and fills the
// hole with `fill` (shifted up for 16 bits).
CDIBPtr CutMaskedGrey(const CDIBPtr& grey, const CDIBPtr& mask, BYTE fill);
// Copies grey values where the mask is set; false unless source and mask
// cover the destination.
bool CopyGreyThroughMask(const CDIBPtr& destination, const CDIBPtr& source, const CDIBPtr& mask);
// A copy with alpha kept only where the mask is set.
CDIBPtr ApplyMaskToAlpha(const CDIBPtr& dib, const CDIBPtr& mask);
// Bounds (inclusive right and bottom, y from the top) of pixels with alpha or
// grey value; (width, height, 0, 0) when there are none, the whole picture
// when it has neither alpha nor grey.
RECT GetContentBounds(const CDIBPtr& dib);
