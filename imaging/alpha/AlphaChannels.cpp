#include "imaging/alpha/AlphaChannels.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/parallel/ParallelRows.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kF255 = 1.0f / 255;
constexpr float kF65535 = 1.0f / 65535;

using Word = std::uint16_t;

Word* Words(BYTE* p) { return reinterpret_cast<Word*>(p); }
const Word* Words(const BYTE* p) { return reinterpret_cast<const Word*>(p); }

CDIBPtr NewLike(const CDIB& dib, int bits, bool grey16 = false)
{
    return CDIBFactory::GetInstance()->GetDIB(dib.GetWidth(), dib.GetHeight(), bits, 0, nullptr, nullptr, grey16);
}

// Runs pixel(in, out) over every pixel of two pictures of one size and the
// given bytes per pixel, rows in parallel.
template <typename Pixel>
void EachPixel(const CDIB& in, CDIB& out, int inBytes, int outBytes, Pixel pixel)
{
    const std::int32_t width = in.GetWidth();
    ForEachRowParallel(0, in.GetHeight(), [&](int y) {
        const BYTE* s = in.GetRow(y);
        BYTE* d = out.GetRow(y);
        if (!s || !d)
            return;
        for (std::int32_t x = 0; x < width; ++x)
            pixel(s + std::int64_t(x) * inBytes, d + std::int64_t(x) * outBytes);
    });
}

// A new picture of the same geometry with every pixel mapped; colour words
// (16-bit) or bytes (8-bit) are passed with the alpha.
template <typename Map8, typename Map16>
CDIBPtr MapColours(const CDIBPtr& dib, Map8 map8, Map16 map16)
{
    if (!dib.IsValid() || !dib->HasAlpha())
        return {};
    const bool wide = dib->GetBitCount() == 64;
    CDIBPtr result = NewLike(*dib, dib->GetBitCount());
    if (!result.IsValid())
        return {};
    if (wide)
        EachPixel(*dib, *result, 8, 8, [&](const BYTE* s, BYTE* d) {
            const Word* in = Words(s);
            Word* out = Words(d);
            for (int i = 0; i < 3; ++i)
                out[i] = map16(in[i], in[3]);
            out[3] = in[3];
        });
    else
        EachPixel(*dib, *result, 4, 4, [&](const BYTE* s, BYTE* d) {
            for (int i = 0; i < 3; ++i)
                d[i] = map8(s[i], s[3]);
            d[3] = s[3];
        });
    return result;
}

} // namespace

CDIBPtr ExtractAlphaChannel(const CDIBPtr& dib)
{
    if (!dib.IsValid() || !dib->HasAlpha())
        return {};
    const bool wide = dib->Is16BitPerChannel();
    CDIBPtr result = wide ? NewLike(*dib, 16, true) : NewLike(*dib, 8);
    if (!result.IsValid())
        return {};
    if (wide)
        EachPixel(*dib, *result, 8, 2, [](const BYTE* s, BYTE* d) { *Words(d) = Words(s)[3]; });
    else
        EachPixel(*dib, *result, 4, 1, [](const BYTE* s, BYTE* d) { *d = s[3]; });
    return result;
}

bool SetAlphaFromMask(const CDIBPtr& mask, const CDIBPtr& dib)
{
    if (!mask.IsValid() || !dib.IsValid() || !dib->SameSize(mask) || !dib->HasAlpha())
        return false;
    const int maskFormat = mask->GetPixelFormat();
    if (maskFormat != PF_GREY8 && maskFormat != PF_GREY16)
        return false;
    const bool wide = dib->GetBitCount() == 64, wideMask = maskFormat == PF_GREY16;
    const int bytes = wide ? 8 : 4, maskBytes = wideMask ? 2 : 1;
    EachPixel(*mask, *dib, maskBytes, bytes, [wide, wideMask](const BYTE* m, BYTE* p) {
        if (wide)
            Words(p)[3] = wideMask ? *Words(m) : Word(*m * 257);
        else
            p[3] = wideMask ? BYTE(*Words(m) >> 8) : *m;
    });
    return true;
}

bool CopyAlphaChannel(const CDIBPtr& source, const CDIBPtr& destination)
{
    if (!source.IsValid() || !destination.IsValid() || !source->SameSize(destination) || !source->HasAlpha() ||
        source->GetPixelFormat() != destination->GetPixelFormat())
        return false;
    if (source->GetBitCount() == 64)
        EachPixel(*source, *destination, 8, 8, [](const BYTE* s, BYTE* d) { Words(d)[3] = Words(s)[3]; });
    else
        EachPixel(*source, *destination, 4, 4, [](const BYTE* s, BYTE* d) { d[3] = s[3]; });
    return true;
}

bool SetDIBAlpha(const CDIBPtr& dib, float level)
{
    if (!dib.IsValid() || !dib->HasAlpha())
        return false;
    if (dib->GetBitCount() == 64) {
        const Word a = Word(std::clamp(static_cast<long>(level * 65535.0f), 0L, 65535L));
        EachPixel(*dib, *dib, 8, 8, [a](const BYTE*, BYTE* d) { Words(d)[3] = a; });
    } else {
        const BYTE a = BYTE(std::clamp(static_cast<long>(level * 255.0f), 0L, 255L));
        EachPixel(*dib, *dib, 4, 4, [a](const BYTE*, BYTE* d) { d[3] = a; });
    }
    return true;
}

CDIBPtr ScaleColorsByAlpha(const CDIBPtr& dib)
{
    return MapColours(
        dib, [](BYTE c, BYTE a) { return BYTE(c * (a * kF255)); },
        [](Word c, Word a) { return Word(c * (a * kF65535)); });
}

CDIBPtr DivideColorsByAlpha(const CDIBPtr& dib)
{
    // Colours above their alpha (not truly premultiplied) clamp at full
    // scale in both depths instead of wrapping around.
    return MapColours(
        dib,
        [](BYTE c, BYTE a) { return BYTE(std::min(255.0f, c * (a ? 255.0f / a : 0.0f))); },
        [](Word c, Word a) { return Word(std::min(65535.0f, c * (a ? 65535.0f / a : 0.0f))); });
}

CDIBPtr FlattenAlphaOverColor(const CDIBPtr& dib, COLORREF background)
{
    if (!dib.IsValid() || dib->GetPixelFormat() != PF_BGRA32)
        return {};
    CDIBPtr result = NewLike(*dib, 24);
    if (!result.IsValid())
        return {};
    const float back[3] = {float((background >> 16) & 0xFF), float((background >> 8) & 0xFF), float(background & 0xFF)};
    EachPixel(*dib, *result, 4, 3, [&back](const BYTE* s, BYTE* d) {
        const float alpha = s[3] * kF255;
        for (int i = 0; i < 3; ++i)
            d[i] = BYTE(s[i] * alpha + (1 - alpha) * back[i]);
    });
    return result;
}
