#pragma once
// Blending into a third picture: output = base blended with an overlay
// picture (or a solid colour) through one 8-bit grey mask, all read at the
// same coordinates. Only the record's clip rectangle changes (required; top-
// down coordinates, cut to the output), with its blend mode, opacity, alpha
// rule and strength. Format combinations (output, base, overlay): all 24-bit,
// all 32-bit, all 64-bit, 24-bit output from a 64-bit base and 24-bit
// overlay, all 8-bit grey and all 16-bit grey.

#include "imaging/composite/CombineParams.h"
#include "imaging/dib/DIBPtr.h"

#include <cstdint>

// False, with nothing written, when the record is invalid or has no clip,
// a picture is missing or smaller than the clipped area, the mask is not
// 8-bit grey, or no format combination applies.
bool BlendDIBToOutput(const CDIBPtr& output, const CDIBPtr& base, const CDIBPtr& overlay, const CDIBPtr& mask,
                      const IPCombineParams& params);
// The same with a solid colour 0x00BBGGRR as the overlay (opaque on 32-bit
// pictures); grey pictures are not accepted.
bool BlendColorThroughMask(const CDIBPtr& output, const CDIBPtr& base, std::uint32_t colour, const CDIBPtr& mask,
                           const IPCombineParams& params);
