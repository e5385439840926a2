#pragma once
// How an overlay is blended into a base: the alpha-channel rule (0..3), the
// overlay's top-left corner in the base (y counted from the top), the blend
// mode (0..16), the opacity in percent, and optionally a clip rectangle in
// top-down base coordinates and the strength of mode 16. The record does not
// own what its pointers point to.

#include "platform/types/WinTypes.h"

#include <cstdint>

struct IPCombineParams {
    std::int32_t AlphaChannelBlend = 0;
    POINT AddPoint{0, 0};
    std::int32_t BlendMode = 0;
    std::int32_t Opacity = 100;
    const RECT* clip = nullptr;
    const std::int32_t* strength = nullptr;
};

// True when every field lies in its range. Mode 17, which stored records may
// carry, has no formula and is refused.
bool IsValidCombine(const IPCombineParams& params);
