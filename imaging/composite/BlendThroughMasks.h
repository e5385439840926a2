#pragma once
// Blending an overlay picture into a base through optional masks with a
// blend mode, an opacity and an alpha-channel rule. The selection mask has
// the base's size, the layer mask the overlay's; both are grey pictures of
// 8 bits (16 bits for 16-bit-per-channel bases) whose value is the overlay's
// weight. Rows run in parallel; only thread 0 reports progress, as
// (context, storage row, rows in the blended rectangle) every tenth row, and
// a 0 answer stops the blend with the rows done so far kept.

#include "imaging/composite/CombineParams.h"
#include "imaging/convert/BufferConvert.h"
#include "imaging/dib/DIBPtr.h"

// 1 done; 0 when refused (nothing changed) or cancelled.
int BlendDIBThroughMasks(const CDIBPtr& base, const CDIBPtr& selectionMask, const CDIBPtr& overlay,
                         const CDIBPtr& layerMask, const IPCombineParams& params, ConvertCallback progress = nullptr,
                         void* context = nullptr);
// The overlay is first converted to the base's format (the callback serves
// that conversion only).
int BlendDIBWithMask(const CDIBPtr& base, const CDIBPtr& selectionMask, const CDIBPtr& overlay,
                     const CDIBPtr& layerMask, const IPCombineParams& params, ConvertCallback progress = nullptr,
                     void* context = nullptr);
// A blended copy of the base, 8-bit masks widened for 16-bit pictures; empty
// on any failure or cancel.
CDIBPtr BlendDIBWithMaskCopy(const CDIBPtr& base, const CDIBPtr& selectionMask, const CDIBPtr& overlay,
                             const CDIBPtr& layerMask, const IPCombineParams& params,
                             ConvertCallback progress = nullptr, void* context = nullptr);
