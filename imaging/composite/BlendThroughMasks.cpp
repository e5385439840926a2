#include "imaging/composite/BlendThroughMasks.h"

#include "imaging/blend/AlphaBlend.h"
#include "imaging/blend/BlendModes.h"
#include "imaging/composite/CompositeDissolve.h"
#include "imaging/convert/DIBConvert.h"
#include "imaging/convert/DIBFormat.h"
#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/parallel/ParallelRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

inline std::uint16_t* Words(BYTE* p) { return reinterpret_cast<std::uint16_t*>(p); }
inline const std::uint16_t* Words(const BYTE* p) { return reinterpret_cast<const std::uint16_t*>(p); }

bool AcceptableMask(const CDIBPtr& mask, const CDIB& base)
{
    if (!mask.IsValid())
        return true;
    const int bits = mask->GetBitCount();
    return (bits == 8 || bits == 16) && mask->Is16BitPerChannel() == base.Is16BitPerChannel();
}

bool Refused(const CDIBPtr& base, const CDIBPtr& sel, const CDIBPtr& overlay, const CDIBPtr& lay,
             const IPCombineParams& p)
{
    if (!base.IsValid() || !overlay.IsValid() || !IsValidCombine(p))
        return true;
    if (base->GetBitCount() != overlay->GetBitCount() || !AcceptableMask(sel, *base) || !AcceptableMask(lay, *base))
        return true;
    if (sel.IsValid() && lay.IsValid() && sel->GetBitCount() != lay->GetBitCount())
        return true;
    return (sel.IsValid() && !base->SameSize(sel)) || (lay.IsValid() && !overlay->SameSize(lay));
}

// The blended rectangle in base storage coordinates (rows from the bottom).
struct Area {
    std::int32_t left, bottom, right, top;
    std::int32_t overlayRow0; // base row of overlay storage row 0
    std::int32_t overlayX;
    bool Empty() const { return left >= right || bottom >= top; }
};

Area PlaceOverlay(const CDIB& base, const CDIB& overlay, const IPCombineParams& p)
{
    const std::int64_t W = base.GetWidth(), H = base.GetHeight();
    const std::int64_t x = p.AddPoint.x, y0 = H - p.AddPoint.y - overlay.GetHeight();
    std::int64_t left = std::max<std::int64_t>(x, 0), right = std::min<std::int64_t>(x + overlay.GetWidth(), W);
    std::int64_t bottom = std::max<std::int64_t>(y0, 0), top = std::min<std::int64_t>(H - p.AddPoint.y, H);
    if (p.clip) {
        left = std::max<std::int64_t>(left, p.clip->left);
        right = std::min<std::int64_t>(right, p.clip->right);
        bottom = std::max<std::int64_t>(bottom, H - p.clip->bottom);
        top = std::min<std::int64_t>(top, H - p.clip->top);
    }
    auto narrow = [](std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, -(1ll << 30), 1ll << 30)); };
    return {narrow(left), narrow(bottom), narrow(right), narrow(top), narrow(y0), narrow(x)};
}

// The weight of the overlay at one pixel from the masks present.
struct MaskWeights {
    const BYTE* sel;
    const BYTE* lay;
    bool wide;
    unsigned full;

    unsigned At(std::int32_t c, std::int32_t oc) const
    {
        if (wide) {
            if (sel && lay)
                return (unsigned(Words(sel)[c]) * Words(lay)[oc]) >> 16;
            return sel ? Words(sel)[c] : lay ? Words(lay)[oc] : full;
        }
        if (sel && lay)
            return (unsigned(sel[c]) * lay[oc]) >> 8;
        return sel ? sel[c] : lay ? lay[oc] : full;
    }
    // The 8-bit grey path weighs both masks in float.
    unsigned GreyAt(std::int32_t c, std::int32_t oc) const
    {
        if (!wide && sel && lay)
            return static_cast<unsigned>(std::nearbyint(sel[c] * (lay[oc] / 255.0f)));
        return At(c, oc);
    }
    bool Any() const { return sel || lay; }
};

struct RowJob {
    BYTE* base;
    const BYTE* overlay;
    MaskWeights masks;
    std::int32_t row;
};

class Blender {
public:
    Blender(const CDIB& base, const CDIB& overlay, const Area& area, const IPCombineParams& p, bool hasMask)
        : m_bits(base.GetBitCount()), m_area(area), m_p(p), m_hasMask(hasMask)
    {
        const int overlayBits = overlay.GetBitCount();
        m_full = (overlayBits == 16 || overlayBits == 64) ? 65535u : 255u;
        m_opacity = unsigned(p.Opacity) * m_full / 100;
        m_fraction = double(m_opacity) / m_full;
    }

    bool IsCopy() const
    {
        return !m_hasMask && m_opacity == m_full && m_p.BlendMode == 0 && m_p.AlphaChannelBlend != 1 && m_bits >= 8;
    }
    bool IsLayerMaskOnly(bool sel, bool lay) const
    {
        return m_p.Opacity == 100 && m_p.BlendMode == 0 && !sel && lay && m_bits >= 8;
    }

    void CopyRow(const RowJob& j) const
    {
        const int bytes = m_bits / 8;
        std::memcpy(j.base + std::int64_t(m_area.left) * bytes, j.overlay + std::int64_t(m_area.left - m_area.overlayX) * bytes,
                    std::size_t(m_area.right - m_area.left) * bytes);
    }

    void LayerMaskRow(const RowJob& j) const
    {
        for (std::int32_t c = m_area.left; c < m_area.right; ++c) {
            const std::int32_t oc = c - m_area.overlayX;
            const unsigned m = j.masks.At(c, oc);
            if (m == 0)
                continue;
            switch (m_bits) {
            case 8: {
                const int d = j.base[c], s = j.overlay[oc];
                j.base[c] = BYTE(d + std::nearbyint(m * (s - d) / 255.0f));
                break;
            }
            case 16: {
                std::uint16_t& d = Words(j.base)[c];
                d = std::uint16_t(d + ((std::int64_t(m) * (Words(j.overlay)[oc] - d)) >> 16));
                break;
            }
            case 24: BlendPixel8Normal(j.base + 3 * c, j.overlay + 3 * oc, m, 3, m_p.AlphaChannelBlend); break;
            case 32: BlendPixel8Normal(j.base + 4 * c, j.overlay + 4 * oc, m, 4, m_p.AlphaChannelBlend); break;
            case 64: Layer64(Words(j.base) + 4 * c, Words(j.overlay) + 4 * oc, m); break;
            default: break;
            }
        }
    }

    void GeneralRow(const RowJob& j) const
    {
        if (m_bits == 24 && m_p.BlendMode == 0 && !j.masks.Any()) {
            MixRun(j);
            return;
        }
        for (std::int32_t c = m_area.left; c < m_area.right; ++c)
            GeneralPixel(j, c, c - m_area.overlayX);
    }

private:
    // The common uniform paste at part opacity: one shift mix per byte.
    void MixRun(const RowJob& j) const
    {
        BYTE* d = j.base + 3 * std::int64_t(m_area.left);
        const BYTE* s = j.overlay + 3 * std::int64_t(m_area.left - m_area.overlayX);
        const int n = 3 * (m_area.right - m_area.left);
        const int a = static_cast<int>(m_opacity);
        if (a == 0)
            return;
#pragma omp simd
        for (int i = 0; i < n; ++i)
            d[i] = BYTE(d[i] + (((s[i] - d[i]) * a) >> 8));
    }

    void Layer64(std::uint16_t* d, const std::uint16_t* s, unsigned m) const
    {
        if (m_p.AlphaChannelBlend != 0) {
            BlendPixel16Normal(d, s, m, 4, m_p.AlphaChannelBlend);
        } else if (m >= 65535) {
            std::memcpy(d, s, 8);
        } else {
            for (int i = 0; i < 3; ++i)
                d[i] = std::uint16_t(d[i] + ((std::int64_t(m) * (s[i] - d[i])) >> 16));
        }
    }

    void GeneralPixel(const RowJob& j, std::int32_t c, std::int32_t oc) const
    {
        const int mode = m_p.BlendMode, rule = m_p.AlphaChannelBlend;
        const int draw = CompositeDissolveDraw(mode, j.row, c);
        switch (m_bits) {
        case 24: {
            const unsigned amount = j.masks.At(c, oc) * m_opacity / 255;
            if (amount == 0)
                return;
            if (mode == 0)
                BlendPixel8Normal(j.base + 3 * c, j.overlay + 3 * oc, amount, 3, rule);
            else
                ApplyBlendMode8(j.base + 3 * c, j.overlay + 3 * oc, amount, mode, 3, m_p.strength, draw);
            return;
        }
        case 32: Pixel32(j, c, oc, draw); return;
        case 8: {
            const auto amount = static_cast<unsigned>(std::nearbyint(j.masks.GreyAt(c, oc) * m_fraction));
            if (amount)
                ApplyBlendModeGrey8(j.base + c, j.overlay + oc, amount, mode, nullptr, draw);
            return;
        }
        case 16: {
            const auto amount = static_cast<unsigned>(std::nearbyint(j.masks.At(c, oc) * m_fraction));
            if (amount)
                ApplyBlendModeGrey16(Words(j.base) + c, Words(j.overlay) + oc, amount, mode, draw);
            return;
        }
        case 64: {
            const unsigned amount = static_cast<unsigned>(std::uint64_t(j.masks.At(c, oc)) * m_opacity / 65535);
            if (amount == 0)
                return;
            if (mode == 0)
                BlendPixel16Normal(Words(j.base) + 4 * c, Words(j.overlay) + 4 * oc, amount, 4, rule);
            else
                BlendPixel16WithMode(Words(j.base) + 4 * c, Words(j.overlay) + 4 * oc, amount, mode, 4, rule, draw);
            return;
        }
        default: ReplaceSubPixel(j, c, oc); return;
        }
    }

    void Pixel32(const RowJob& j, std::int32_t c, std::int32_t oc, int draw) const
    {
        BYTE* d = j.base + 4 * c;
        const BYTE* s = j.overlay + 4 * oc;
        const int mode = m_p.BlendMode, rule = m_p.AlphaChannelBlend;
        if (rule == 1 && mode == 0 && !m_hasMask && m_opacity == 255) {
            if (d[3] != 255) {
                BlendPixel8Normal(d, s, 255, 4, 1);
                return;
            }
            const float as = s[3] * 0.003921569f;
            for (int i = 0; i < 3; ++i)
                d[i] = BYTE(std::min(255.0f, std::trunc(s[i] * as + d[i] * (1 - as))));
            return;
        }
        const unsigned amount = j.masks.At(c, oc) * m_opacity / 255;
        if (amount == 0)
            return;
        if (mode == 0)
            BlendPixel8Normal(d, s, amount, 4, rule);
        else
            BlendPixel8WithMode(d, s, amount, mode, 4, rule, nullptr, draw);
    }

    // 1- and 4-bit pictures are not blended: the overlay's value replaces
    // the base's where the masks allow, and only where a mask is given.
    void ReplaceSubPixel(const RowJob& j, std::int32_t c, std::int32_t oc) const
    {
        if (!j.masks.Any() || (j.masks.sel && j.masks.sel[c] == 0) || (j.masks.lay && j.masks.lay[oc] == 0))
            return;
        if (m_bits == 1) {
            const int v = (j.overlay[oc >> 3] >> (7 - (oc & 7))) & 1;
            const BYTE bit = BYTE(0x80 >> (c & 7));
            j.base[c >> 3] = v ? (j.base[c >> 3] | bit) : (j.base[c >> 3] & ~bit);
        } else if (m_bits == 4) {
            const int v = (j.overlay[oc >> 1] >> ((oc & 1) ? 0 : 4)) & 0x0F;
            const int shift = (c & 1) ? 0 : 4;
            j.base[c >> 1] = BYTE((j.base[c >> 1] & ~(0x0F << shift)) | (v << shift));
        }
    }

    int m_bits;
    Area m_area;
    const IPCombineParams& m_p;
    bool m_hasMask;
    unsigned m_full = 255;
    unsigned m_opacity = 255;
    double m_fraction = 1.0;
};

} // namespace

int BlendDIBThroughMasks(const CDIBPtr& base, const CDIBPtr& sel, const CDIBPtr& overlay, const CDIBPtr& lay,
                         const IPCombineParams& p, ConvertCallback progress, void* context)
{
    if (Refused(base, sel, overlay, lay, p))
        return 0;
    const Area area = PlaceOverlay(*base, *overlay, p);
    if (area.Empty())
        return 1;
    const Blender blender(*base, *overlay, area, p, sel.IsValid() || lay.IsValid());
    CDIB& b = *base;
    const CDIB& o = *overlay;
    const bool wideMasks = b.Is16BitPerChannel();
    const unsigned full = o.Is16BitPerChannel() ? 65535u : 255u;
    const bool copy = blender.IsCopy();
    const bool layerOnly = blender.IsLayerMaskOnly(sel.IsValid(), lay.IsValid());
    const std::int32_t rows = area.top - area.bottom;

    auto body = [&](int r) {
        const std::int32_t overlayRow = r - area.overlayRow0;
        RowJob job{b.GetRow(r), o.GetRow(overlayRow),
                   {sel.IsValid() ? sel->GetRow(r) : nullptr, lay.IsValid() ? lay->GetRow(overlayRow) : nullptr,
                    wideMasks, full},
                   r};
        if (!job.base || !job.overlay)
            return;
        if (copy)
            blender.CopyRow(job);
        else if (layerOnly)
            blender.LayerMaskRow(job);
        else
            blender.GeneralRow(job);
    };
    auto report = [&](int r) { return !progress || r % 10 != 0 || progress(context, r, rows) != 0; };
    return ForEachRowParallel(area.bottom, area.top, body, report) ? 1 : 0;
}

int BlendDIBWithMask(const CDIBPtr& base, const CDIBPtr& sel, const CDIBPtr& overlay, const CDIBPtr& lay,
                     const IPCombineParams& p, ConvertCallback progress, void* context)
{
    if (!base.IsValid() || !overlay.IsValid())
        return 0;
    const int format = base->GetPixelFormat();
    const CDIBPtr converted =
        overlay->GetPixelFormat() == format ? overlay : ConvertDIBPixelFormat(overlay, format, progress, context);
    if (!converted.IsValid())
        return 0;
    return BlendDIBThroughMasks(base, sel, converted, lay, p);
}

namespace {

// An 8-bit mask as the 16-bit mask of a 16-bit-per-channel picture (v x 256).
bool WidenMask(CDIBPtr& mask, bool needed, ConvertCallback progress, void* context)
{
    if (!mask.IsValid() || !needed || mask->Is16BitPerChannel())
        return true;
    mask = ConvertDIBGrey8ToGrey16(mask, progress, context);
    return mask.IsValid();
}

} // namespace

CDIBPtr BlendDIBWithMaskCopy(const CDIBPtr& base, const CDIBPtr& sel, const CDIBPtr& overlay, const CDIBPtr& lay,
                             const IPCombineParams& p, ConvertCallback progress, void* context)
{
    if (!base.IsValid() || !overlay.IsValid())
        return {};
    CDIBPtr copy = CDIBFactory::GetInstance()->CopyDIB(base);
    if (!copy.IsValid())
        return {};
    const int format = copy->GetPixelFormat();
    const CDIBPtr converted = overlay->GetPixelFormat() == format ? overlay : ConvertDIBPixelFormat(overlay, format);
    if (!converted.IsValid())
        return {};
    CDIBPtr layer = lay, selection = sel;
    if (!WidenMask(layer, converted->Is16BitPerChannel(), progress, context) ||
        !WidenMask(selection, copy->Is16BitPerChannel(), progress, context))
        return {};
    if (BlendDIBThroughMasks(copy, selection, converted, layer, p, progress, context) != 1)
        return {};
    return copy;
}
