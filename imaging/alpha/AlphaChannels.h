#pragma once
// Whole-picture operations on alpha channels of 32-bit (blue, green, red,
// alpha bytes) and 64-bit (red, green, blue, alpha words) pictures. New
// pictures come from the factory; an empty handle or false is a refusal.

#include "imaging/dib/DIBPtr.h"
#include "platform/types/WinTypes.h"

// 8-bit grey of the alpha bytes, or 16-bit grey of the alpha words.
CDIBPtr ExtractAlphaChannel(const CDIBPtr& dib);
// A grey mask (8 or 16 bits) of the picture's size into its alpha channel.
bool SetAlphaFromMask(const CDIBPtr& mask, const CDIBPtr& dib);
bool CopyAlphaChannel(const CDIBPtr& source, const CDIBPtr& destination);
// Every alpha to level (0..1, clamped).
bool SetDIBAlpha(const CDIBPtr& dib, float level);
// Premultiplied and straight forms; colours above their alpha clamp.
CDIBPtr ScaleColorsByAlpha(const CDIBPtr& dib);
CDIBPtr DivideColorsByAlpha(const CDIBPtr& dib);
// A 32-bit picture composited over a solid colour, as 24 bits.
CDIBPtr FlattenAlphaOverColor(const CDIBPtr& dib, COLORREF background);
