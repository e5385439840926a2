#pragma once
// The alpha samples of 32 and 64 bpp pictures as a grey picture of their own
// (8-bit or 16-bit grey), and back, so that an operation that cannot carry
// alpha can treat it as one more grey picture.

#include "imaging/dib/DIBPtr.h"

// 8-bit grey from 32 bpp, 16-bit grey from 64 bpp; empty for other formats.
CDIBPtr ExtractAlphaPlane(const CDIBPtr& source);
// Writes a grey picture of the same size into the alpha samples; an 8-bit
// plane widens to 16 bits (× 257), a 16-bit one narrows by its high byte.
bool StoreAlphaPlane(const CDIBPtr& plane, const CDIBPtr& target);
// Every alpha sample at its opaque value.
bool MakeAlphaOpaque(const CDIBPtr& target);
