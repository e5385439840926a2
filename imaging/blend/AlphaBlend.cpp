#include "imaging/blend/AlphaBlend.h"

#include "imaging/blend/BlendChannels.h"
#include "imaging/blend/BlendModes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

template <typename Sample, typename MixFn>
void MixChannels(Sample* base, const Sample* overlay, unsigned amount, int first, int last, MixFn mix)
{
    for (int i = first; i < last; ++i)
        base[i] = static_cast<Sample>(mix(base[i], overlay[i], amount));
}

// Alpha compositing of one 8-bit pixel, then the amount mix; `clamped`
// selects the variant that clamps the composite and rounds by +0.5.
void Composite8(BYTE* out, const BYTE* overlay, const BYTE* base, unsigned amount, bool clamped)
{
    if (overlay[3] == 255 && base[3] == 255) {
        const int a = static_cast<int>(std::min(amount, 255u));
        for (int i = 0; i < 3; ++i)
            out[i] = static_cast<BYTE>(base[i] + (((overlay[i] - base[i]) * a) >> 8));
        out[3] = 255;
        return;
    }
    const float f = 1.0f / 255;
    const float as = overlay[3] * f, ad = base[3] * f;
    float ao = ad * (1 - as) + as;
    float pd[3], po[3];
    for (int i = 0; i < 3; ++i) {
        pd[i] = base[i] * f * ad;
        po[i] = pd[i] * (1 - as) + overlay[i] * f * as;
        if (clamped)
            po[i] = std::min(po[i], 1.0f);
    }
    if (clamped)
        ao = std::min(ao, 1.0f);
    auto round = [clamped](float v) { return clamped ? std::trunc(v + 0.5f) : std::nearbyint(v); };
    if (amount >= 255) {
        const int alpha = static_cast<int>(std::min(ao * 255, 255.0f));
        const float k = alpha ? (255.0f / alpha) * 255 : 0.0f;
        for (int i = 0; i < 3; ++i)
            out[i] = static_cast<BYTE>(alpha ? round(std::min(po[i] * k, 255.0f)) : 0);
        out[3] = static_cast<BYTE>(alpha);
        return;
    }
    const float t = amount * f;
    const float ar = ad * (1 - t) + std::min(ao, 1.0f) * t;
    const int alpha = static_cast<int>(std::min(ar * 255, 255.0f));
    const float k = alpha ? (255.0f / alpha) * 255 : 0.0f;
    for (int i = 0; i < 3; ++i)
        out[i] = static_cast<BYTE>(round(std::min((pd[i] * (1 - t) + std::min(po[i], 1.0f) * t) * k, 255.0f)));
    out[3] = static_cast<BYTE>(alpha);
}

void Composite16(std::uint16_t* base, const std::uint16_t* overlay, unsigned amount)
{
    if (overlay[3] == 65535 && base[3] == 65535) {
        const unsigned a = std::min(amount, 65535u);
        for (int i = 0; i < 3; ++i)
            base[i] = static_cast<std::uint16_t>(base[i] + ((std::int64_t(overlay[i]) - base[i]) * a >> 16));
        return;
    }
    const float f = 1.0f / 65535;
    const float as = overlay[3] * f, ad = base[3] * f;
    const float ao = std::min(ad * (1 - as) + as, 1.0f);
    const bool full = amount >= 65535;
    const float t = amount * f;
    const float ar = full ? ao : ao * t + (1 - t) * ad;
    const int alpha = static_cast<int>(std::min(ar * 65535, 65535.0f));
    const float k = alpha ? (65535.0f / alpha) * 65535 : 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float pd = base[i] * f * ad;
        const float po = std::min(pd * (1 - as) + overlay[i] * f * as, 1.0f);
        const float pr = full ? po : po * t + pd * (1 - t);
        base[i] = static_cast<std::uint16_t>(std::min(pr * k + 0.5f, 65535.0f));
    }
    base[3] = static_cast<std::uint16_t>(alpha);
}

// Compositing with a blend mode: the overlay laid over the base, the base
// blended against that, and the three weighted by both alphas.
template <typename Sample, typename ModeFn>
void CompositeWithMode(Sample* base, const Sample* overlay, unsigned amount, double full, ModeFn applyMode)
{
    const double as = overlay[3] / full, ad = base[3] / full;
    const int top = static_cast<int>(full);
    Sample over[4];
    for (int i = 0; i < 3; ++i)
        over[i] = static_cast<Sample>(std::min(top, static_cast<int>(base[i] * (1 - as)) + overlay[i]));
    over[3] = static_cast<Sample>(std::min(top, overlay[3] + static_cast<int>(base[3] * (1 - as))));
    Sample blended[4];
    std::memcpy(blended, base, sizeof(blended));
    applyMode(blended, over, amount);
    const double t = std::min<double>(amount, full) / full;
    const double w1 = ad * as, w2 = (1 - ad) * as, w3 = (1 - as) * ad;
    const bool overOpaque = overlay[3] == top, baseOpaque = base[3] == top;
    for (int i = 0; i < 3; ++i) {
        double colour;
        if (overOpaque && baseOpaque)
            colour = blended[i];
        else if (overOpaque)
            colour = blended[i] * w1 + over[i] * w2;
        else if (baseOpaque)
            colour = base[i] * w3 + blended[i] * w1;
        else
            colour = base[i] * w3 + over[i] * w2 + blended[i] * w1;
        base[i] = static_cast<Sample>(std::min(std::trunc(colour), full));
    }
    base[3] = static_cast<Sample>((1 - t) * base[3] + over[3] * t);
}

} // namespace

void BlendPixel8Normal(BYTE* base, const BYTE* overlay, unsigned amount, int channels, int alphaRule)
{
    if (channels != 4) {
        MixChannels(base, overlay, amount, 0, channels, blend8::Mix);
        return;
    }
    switch (alphaRule) {
    case 1: Composite8(base, overlay, base, amount, false); break;
    case 2: MixChannels(base, overlay, amount, 0, 4, blend8::Mix); break;
    case 3: MixChannels(base, overlay, amount, 3, 4, blend8::Mix); break;
    default: MixChannels(base, overlay, amount, 0, 3, blend8::Mix); break;
    }
}

void BlendPixel8WithMode(BYTE* base, const BYTE* overlay, unsigned amount, int mode, int channels, int alphaRule,
                         const int* strength, int dissolveDraw)
{
    if (channels == 1) {
        ApplyBlendModeGrey8(base, overlay, amount, mode, strength, dissolveDraw);
    } else if (channels != 4 || alphaRule == 0 || alphaRule == 3) {
        ApplyBlendMode8(base, overlay, amount, mode, 3, strength, dissolveDraw);
    } else if (alphaRule == 2) {
        ApplyBlendMode8(base, overlay, amount, mode, 4, strength, dissolveDraw);
    } else {
        CompositeWithMode(base, overlay, amount, 255.0, [&](BYTE* b, const BYTE* o, unsigned a) {
            ApplyBlendMode8(b, o, a, mode, 3, strength, dissolveDraw);
        });
    }
}

void BlendPixel16Normal(std::uint16_t* base, const std::uint16_t* overlay, unsigned amount, int channels,
                        int alphaRule)
{
    if (channels != 4) {
        MixChannels(base, overlay, amount, 0, channels, blend16::Mix);
        return;
    }
    switch (alphaRule) {
    case 1: Composite16(base, overlay, amount); break;
    case 2: MixChannels(base, overlay, amount, 0, 4, blend16::Mix); break;
    case 3: MixChannels(base, overlay, amount, 3, 4, blend16::Mix); break;
    default: MixChannels(base, overlay, amount, 0, 3, blend16::Mix); break;
    }
}

void BlendPixel16WithMode(std::uint16_t* base, const std::uint16_t* overlay, unsigned amount, int mode, int channels,
                          int alphaRule, int dissolveDraw)
{
    if (channels == 1) {
        ApplyBlendModeGrey16(base, overlay, amount, mode, dissolveDraw);
    } else if (channels != 4 || alphaRule == 0 || alphaRule == 3) {
        ApplyBlendMode16(base, overlay, amount, mode, 3, dissolveDraw);
    } else if (alphaRule == 2) {
        ApplyBlendMode16(base, overlay, amount, mode, 4, dissolveDraw);
    } else {
        CompositeWithMode(base, overlay, amount, 65535.0,
                          [&](std::uint16_t* b, const std::uint16_t* o, unsigned a) {
                              ApplyBlendMode16(b, o, a, mode, 3, dissolveDraw);
                          });
    }
}

void BlendPixel16(std::uint16_t* base, const std::uint16_t* overlay, unsigned amount, int mode, int alphaRule,
                  int dissolveDraw)
{
    if (mode == 0)
        BlendPixel16Normal(base, overlay, amount, 4, alphaRule);
    else
        BlendPixel16WithMode(base, overlay, amount, mode, 4, alphaRule, dissolveDraw);
}

void BlendPixel8NormalInto(BYTE* output, const BYTE* overlay, const BYTE* base, unsigned amount, int alphaRule)
{
    auto shiftMix = [](int d, int s, unsigned a) { return d + (((s - d) * static_cast<int>(a)) >> 8); };
    switch (alphaRule) {
    case 1: Composite8(output, overlay, base, amount, true); break;
    case 2:
        for (int i = 0; i < 4; ++i)
            output[i] = static_cast<BYTE>(shiftMix(base[i], overlay[i], std::min(amount, 255u)));
        break;
    case 3: output[3] = static_cast<BYTE>(shiftMix(base[3], overlay[3], std::min(amount, 255u))); break;
    default:
        for (int i = 0; i < 3; ++i)
            output[i] = amount >= 255 ? overlay[i] : static_cast<BYTE>(shiftMix(base[i], overlay[i], amount));
        break;
    }
}
