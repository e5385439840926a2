#include "imaging/composite/BlendToOutput.h"

#include "imaging/blend/AlphaBlend.h"
#include "imaging/blend/BlendModes.h"
#include "imaging/composite/CompositeDissolve.h"
#include "imaging/dib/DIB.h"
#include "imaging/parallel/ParallelRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

enum class Kind { Colour24, Colour32, Colour64, Reduce64To24, Grey8, Grey16 };

std::optional<Kind> KindOf(int output, int base, int overlay)
{
    if (output == PF_BGR24 && base == PF_RGBA64 && overlay == PF_BGR24)
        return Kind::Reduce64To24;
    if (output != base || base != overlay)
        return std::nullopt;
    switch (output) {
    case PF_BGR24: return Kind::Colour24;
    case PF_BGRA32: return Kind::Colour32;
    case PF_RGBA64: return Kind::Colour64;
    case PF_GREY8: return Kind::Grey8;
    case PF_GREY16: return Kind::Grey16;
    default: return std::nullopt;
    }
}

inline std::uint16_t* Words(BYTE* p) { return reinterpret_cast<std::uint16_t*>(p); }
inline const std::uint16_t* Words(const BYTE* p) { return reinterpret_cast<const std::uint16_t*>(p); }

// One output pixel from a base pixel, an overlay pixel and a mask value.
class Mixer {
public:
    Mixer(Kind kind, const IPCombineParams& p) : m_kind(kind), m_p(p) {}

    void Pixel(BYTE* out, const BYTE* base, const BYTE* overlay, unsigned mask, int draw) const
    {
        const int mode = m_p.BlendMode;
        switch (m_kind) {
        case Kind::Colour24:
            if (m_p.Opacity == 100 && mode == 0)
                return ShiftMix24(out, base, overlay, mask);
            std::memmove(out, base, 3);
            return ApplyBlendMode8(out, overlay, Amount8(mask), mode, 3, m_p.strength, draw);
        case Kind::Colour32:
            if (m_p.Opacity == 100 && mode == 0)
                return BlendPixel8NormalInto(out, overlay, base, mask, m_p.AlphaChannelBlend);
            std::memmove(out, base, 4);
            return BlendPixel8WithMode(out, overlay, Amount8(mask), mode, 4, m_p.AlphaChannelBlend, nullptr, draw);
        case Kind::Colour64:
            std::memmove(out, base, 8);
            return BlendPixel16(Words(out), Words(overlay), Amount16(mask), mode, m_p.AlphaChannelBlend, draw);
        case Kind::Reduce64To24: return Reduced24(out, base, overlay, mask, draw);
        case Kind::Grey8: return Grey8(out, base, overlay, mask, draw);
        case Kind::Grey16: return Grey16(out, base, overlay, mask, draw);
        }
    }

private:
    void Reduced24(BYTE* out, const BYTE* base, const BYTE* overlay, unsigned mask, int draw) const
    {
        // The high byte of each word is the 8-bit value of the channel.
        const std::uint16_t* w = Words(base);
        BYTE px[3] = {BYTE(w[2] >> 8), BYTE(w[1] >> 8), BYTE(w[0] >> 8)};
        ApplyBlendMode8(px, overlay, Amount8(mask), m_p.BlendMode, 3, m_p.strength, draw);
        std::memcpy(out, px, 3);
    }
    // Spread to three equal channels so every colour mode has its grey meaning.
    void Grey8(BYTE* out, const BYTE* base, const BYTE* overlay, unsigned mask, int draw) const
    {
        BYTE px[3] = {base[0], base[0], base[0]};
        const BYTE ov[3] = {overlay[0], overlay[0], overlay[0]};
        ApplyBlendMode8(px, ov, Amount8(mask), m_p.BlendMode, 3, m_p.strength, draw);
        out[0] = px[0];
    }
    // Grey words have no alpha, so no alpha rule applies.
    void Grey16(BYTE* out, const BYTE* base, const BYTE* overlay, unsigned mask, int draw) const
    {
        std::uint16_t w = Words(base)[0];
        if (m_p.BlendMode == 0)
            BlendPixel16Normal(&w, Words(overlay), Amount16(mask), 1, 0);
        else
            BlendPixel16WithMode(&w, Words(overlay), Amount16(mask), m_p.BlendMode, 1, 0, draw);
        Words(out)[0] = w;
    }
    static void ShiftMix24(BYTE* out, const BYTE* base, const BYTE* overlay, unsigned mask)
    {
        for (int c = 0; c < 3; ++c)
            out[c] = mask >= 255 ? overlay[c] : BYTE(base[c] + ((int(mask) * (overlay[c] - base[c])) >> 8));
    }
    unsigned Amount8(unsigned mask) const
    {
        return m_p.Opacity == 100 ? mask : static_cast<unsigned>(std::nearbyint(m_p.Opacity * 0.01 * mask));
    }
    // 257 widens 255 to 65535, so a full mask blends fully.
    unsigned Amount16(unsigned mask) const
    {
        return static_cast<unsigned>(std::nearbyint(m_p.Opacity * 0.01 * 257.0 * mask));
    }

    Kind m_kind;
    const IPCombineParams& m_p;
};

// The clip rectangle cut to the output, in storage rows.
struct Area {
    std::int32_t left, right, rowBegin, rowEnd;
    bool Empty() const { return left >= right || rowBegin >= rowEnd; }
};

Area ClipToOutput(const CDIB& output, const RECT& clip)
{
    const std::int32_t W = output.GetWidth(), H = output.GetHeight();
    const std::int32_t left = std::clamp<std::int32_t>(clip.left, 0, W), right = std::clamp<std::int32_t>(clip.right, 0, W);
    const std::int32_t top = std::clamp<std::int32_t>(clip.top, 0, H), bottom = std::clamp<std::int32_t>(clip.bottom, 0, H);
    return {left, right, H - bottom, H - top};
}

bool Covers(const CDIB& picture, const Area& area)
{
    return picture.GetWidth() >= area.right && picture.GetHeight() >= area.rowEnd;
}

// The overlay is a picture or, with a step of 0, one colour pixel.
struct OverlaySource {
    const CDIB* picture;
    const BYTE* colour;
};

bool Run(const CDIBPtr& output, const CDIBPtr& base, const OverlaySource& overlay, const CDIBPtr& mask,
         const IPCombineParams& p, Kind kind)
{
    const Area area = ClipToOutput(*output, *p.clip);
    if (area.Empty())
        return true;
    if (!Covers(*base, area) || !Covers(*mask, area) || (overlay.picture && !Covers(*overlay.picture, area)))
        return false;
    const Mixer mixer(kind, p);
    CDIB& out = *output;
    const CDIB& b = *base;
    const CDIB& m = *mask;
    const int outBytes = out.GetBytesPerPixel(), baseBytes = b.GetBytesPerPixel();
    const int overlayBytes = overlay.picture ? overlay.picture->GetBytesPerPixel() : 0;
    ForEachRowParallel(area.rowBegin, area.rowEnd, [&](int r) {
        BYTE* o = out.GetRow(r);
        const BYTE* s = b.GetRow(r);
        const BYTE* ov = overlay.picture ? overlay.picture->GetRow(r) : overlay.colour;
        const BYTE* mk = m.GetRow(r);
        if (!o || !s || !ov || !mk)
            return;
        for (std::int32_t c = area.left; c < area.right; ++c)
            mixer.Pixel(o + std::int64_t(c) * outBytes, s + std::int64_t(c) * baseBytes,
                        ov + std::int64_t(c) * overlayBytes, mk[c], CompositeDissolveDraw(p.BlendMode, r, c));
    });
    return true;
}

bool Acceptable(const CDIBPtr& output, const CDIBPtr& base, const CDIBPtr& mask, const IPCombineParams& p)
{
    return IsValidCombine(p) && p.clip && output.IsValid() && base.IsValid() && mask.IsValid() &&
           mask->GetPixelFormat() == PF_GREY8;
}

} // namespace

bool BlendDIBToOutput(const CDIBPtr& output, const CDIBPtr& base, const CDIBPtr& overlay, const CDIBPtr& mask,
                      const IPCombineParams& params)
{
    if (!Acceptable(output, base, mask, params) || !overlay.IsValid())
        return false;
    const auto kind = KindOf(output->GetPixelFormat(), base->GetPixelFormat(), overlay->GetPixelFormat());
    return kind && Run(output, base, OverlaySource{overlay.Get(), nullptr}, mask, params, *kind);
}

bool BlendColorThroughMask(const CDIBPtr& output, const CDIBPtr& base, std::uint32_t colour, const CDIBPtr& mask,
                           const IPCombineParams& params)
{
    if (!Acceptable(output, base, mask, params))
        return false;
    // The colour takes the output's layout: the overlay of a 24-bit output is 24-bit too.
    const int format = output->GetPixelFormat();
    const auto kind = KindOf(format, base->GetPixelFormat(), format);
    if (!kind || *kind == Kind::Grey8 || *kind == Kind::Grey16)
        return false;
    const BYTE r = BYTE(colour), g = BYTE(colour >> 8), b = BYTE(colour >> 16);
    alignas(8) BYTE pixel[8] = {b, g, r, 255};
    if (*kind == Kind::Colour64) {
        const std::uint16_t words[4] = {std::uint16_t(r * 257), std::uint16_t(g * 257), std::uint16_t(b * 257), 65535};
        std::memcpy(pixel, words, sizeof words);
    }
    return Run(output, base, OverlaySource{nullptr, pixel}, mask, params, *kind);
}
