#pragma once
// Blending an overlay of the base's size into the base through an 8-bit grey
// mask placed at the record's AddPoint (top-down), and optionally through a
// second 8-bit grey mask of the base's size. Bases of 8, 24 and 32 bits; the
// overlay is converted to the base's format when it differs.

#include "imaging/composite/CombineParams.h"
#include "imaging/dib/DIBPtr.h"

// False, with the base untouched, when the record is invalid, a picture is
// missing, sizes or mask formats do not match, the base has 16 bits per
// channel or the overlay cannot be converted. A mask placed outside the base
// changes nothing and is not a failure.
bool BlendDIBThroughPlacedMask(const CDIBPtr& base, const CDIBPtr& overlay, const CDIBPtr& mask,
                               const IPCombineParams& params, const CDIBPtr& baseMask = CDIBPtr());
