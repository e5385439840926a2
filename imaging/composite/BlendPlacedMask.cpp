#include "imaging/composite/BlendPlacedMask.h"

#include "imaging/blend/AlphaBlend.h"
#include "imaging/blend/BlendModes.h"
#include "imaging/composite/CompositeDissolve.h"
#include "imaging/convert/DIBFormat.h"
#include "imaging/dib/DIB.h"
#include "imaging/parallel/ParallelRows.h"

#include <algorithm>
#include <cmath>

namespace {

bool Acceptable(const CDIBPtr& base, const CDIBPtr& overlay, const CDIBPtr& mask, const IPCombineParams& p,
                const CDIBPtr& baseMask)
{
    if (!IsValidCombine(p) || !base.IsValid() || !overlay.IsValid() || !mask.IsValid())
        return false;
    const int bits = base->GetBitCount();
    if ((bits != 8 && bits != 24 && bits != 32) || base->Is16BitPerChannel() || !base->SameSize(overlay))
        return false;
    if (mask->GetPixelFormat() != PF_GREY8)
        return false;
    return !baseMask.IsValid() || (baseMask->GetPixelFormat() == PF_GREY8 && base->SameSize(baseMask));
}

// The part of the placed mask inside the base, in base storage coordinates.
struct Placement {
    std::int32_t left, right, bottom, top;
    std::int64_t maskColumn0; // base column of mask column 0
    std::int64_t maskRow0;    // base storage row of mask storage row 0
};

Placement Place(const CDIB& base, const CDIB& mask, POINT at)
{
    const std::int64_t W = base.GetWidth(), H = base.GetHeight();
    const std::int64_t row0 = H - at.y - mask.GetHeight();
    auto cut = [](std::int64_t v, std::int64_t n) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, n)); };
    return {cut(at.x, W), cut(at.x + mask.GetWidth(), W), cut(row0, H), cut(H - at.y, H), at.x, row0};
}

class PlacedBlender {
public:
    PlacedBlender(const IPCombineParams& p, int channels) : m_p(p), m_channels(channels), m_share(p.Opacity * 0.01) {}

    void Pixel(BYTE* d, const BYTE* s, unsigned a, const BYTE* second, int draw) const
    {
        const int mode = m_p.BlendMode, rule = m_p.AlphaChannelBlend;
        if (second) {
            if (*second)
                BlendPixel8WithMode(d, s, Scaled(*second / 255.0 * (a * m_share)), mode, m_channels, rule, m_p.strength, draw);
        } else if (m_p.Opacity < 100) {
            BlendPixel8WithMode(d, s, Scaled(a * m_share), mode, m_channels, rule, m_p.strength, draw);
        } else if (mode == 0) {
            BlendPixel8Normal(d, s, a, m_channels, rule);
        } else {
            BlendPixel8WithMode(d, s, a, mode, m_channels, rule, m_p.strength, draw);
        }
    }

private:
    static unsigned Scaled(double v) { return static_cast<unsigned>(std::trunc(v + 0.5)); }

    const IPCombineParams& m_p;
    int m_channels;
    double m_share;
};

} // namespace

bool BlendDIBThroughPlacedMask(const CDIBPtr& base, const CDIBPtr& overlay, const CDIBPtr& mask,
                               const IPCombineParams& params, const CDIBPtr& baseMask)
{
    if (!Acceptable(base, overlay, mask, params, baseMask))
        return false;
    const int format = base->GetPixelFormat();
    const CDIBPtr source = overlay->GetPixelFormat() == format ? overlay : ConvertDIBPixelFormat(overlay, format);
    if (!source.IsValid())
        return false;
    const Placement at = Place(*base, *mask, params.AddPoint);
    const int bytes = base->GetBytesPerPixel();
    const PlacedBlender blender(params, bytes);
    CDIB& b = *base;
    const CDIB& o = *source;
    const CDIB& m = *mask;
    ForEachRowParallel(at.bottom, at.top, [&](int r) {
        BYTE* d = b.GetRow(r);
        const BYTE* s = o.GetRow(r);
        const BYTE* mk = m.GetRow(static_cast<std::int32_t>(r - at.maskRow0));
        const BYTE* second = baseMask.IsValid() ? baseMask->GetRow(r) : nullptr;
        if (!d || !s || !mk)
            return;
        for (std::int32_t c = at.left; c < at.right; ++c) {
            const unsigned a = mk[c - at.maskColumn0];
            if (a != 0)
                blender.Pixel(d + std::int64_t(c) * bytes, s + std::int64_t(c) * bytes, a, second ? second + c : nullptr,
                              CompositeDissolveDraw(params.BlendMode, r, c));
        }
    });
    return true;
}
