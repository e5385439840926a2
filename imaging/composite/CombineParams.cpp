#include "imaging/composite/CombineParams.h"

#include "imaging/blend/BlendModes.h"

bool IsValidCombine(const IPCombineParams& p)
{
    return p.AlphaChannelBlend >= 0 && p.AlphaChannelBlend <= 3 && p.BlendMode >= 0 &&
           p.BlendMode < kBlendModeCount && p.Opacity >= 0 && p.Opacity <= 100;
}
