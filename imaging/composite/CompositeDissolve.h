#pragma once
// Every compositing operation seeds Dissolve alike, so one blend gives the
// same speckle whichever operation runs it and however rows are scheduled.

#include "imaging/blend/BlendModes.h"
#include "imaging/blend/DissolveNoise.h"

#include <cstdint>

inline int CompositeDissolveDraw(int mode, std::int32_t row, std::int32_t column)
{
    constexpr std::uint32_t kSeed = 1;
    return mode == kBlendDissolve ? DissolveDraw(kSeed, row, column) : 0;
}
