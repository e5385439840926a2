#include "imaging/compare/PictureCompare.h"

#include "imaging/blend/ColorModel.h"
#include "imaging/dib/DIB.h"
#include "imaging/parallel/ParallelRows.h"
#include "imaging/retouch/ResultDIB.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

bool Comparable(const CDIBPtr& difference, const CDIBPtr& a, const CDIBPtr& b, int bits)
{
    return SameGeometry(difference, a) && SameGeometry(a, b) && a->GetBitCount() == bits;
}

BYTE Amplified(int delta, int amplification)
{
    return static_cast<BYTE>(std::min<std::int64_t>(255, std::int64_t(amplification) * std::abs(delta)));
}

struct Hsl {
    float h, s, l;
};

Hsl HslOf(const BYTE* bgr)
{
    Hsl v{};
    RgbToHsl(bgr[2], bgr[1], bgr[0], v.h, v.s, v.l);
    if (v.h < 0.0f)
        v.h = 0.0f; // a grey has no hue; its saturation is already 0
    return v;
}

// Signed difference A − B of the compared quantity, hue taken the short way round.
float HslDelta(const Hsl& a, const Hsl& b, int mode)
{
    if (mode == CompareSaturation)
        return a.s - b.s;
    if (mode == CompareLightness)
        return a.l - b.l;
    float d = a.h - b.h;
    if (d > 0.5f)
        d -= 1.0f;
    else if (d < -0.5f)
        d += 1.0f;
    return d;
}

void DiffPixel(const BYTE* a, const BYTE* b, BYTE* out, int amplification, int mode)
{
    if (mode == CompareChannels) {
        for (int c = 0; c < 3; ++c)
            out[c] = Amplified(a[c] - b[c], amplification);
        return;
    }
    if (mode < CompareHue || mode > CompareLightness)
        return;
    const float delta = HslDelta(HslOf(a), HslOf(b), mode);
    const double level = std::min(255.0, double(amplification) * std::fabs(delta) * 255.0);
    out[0] = 0;
    out[1] = delta > 0.0f ? 0 : static_cast<BYTE>(level);
    out[2] = delta > 0.0f ? static_cast<BYTE>(level) : 0;
}

template <typename Row>
bool ForEachRow(const CDIBPtr& a, Row row, ConvertCallback progress, void* context)
{
    const std::int32_t height = a->GetHeight();
    return ForEachRowParallel(0, height, row,
                              [&](std::int32_t i) { return !progress || progress(context, i, height) != 0; });
}

// Writes each destination pixel from the two source pixels at the same place.
template <class PixelDiff>
bool DiffRows(const CDIBPtr& difference, const CDIBPtr& a, const CDIBPtr& b, int bytesPerPixel, PixelDiff diff,
              ConvertCallback progress, void* context)
{
    const std::int32_t width = a->GetWidth();
    return ForEachRow(
        a,
        [&](std::int32_t i) {
            const BYTE* pa = a->GetRow(i);
            const BYTE* pb = b->GetRow(i);
            BYTE* out = difference->GetRow(i);
            for (std::int32_t x = 0; x < width; ++x)
                diff(pa + bytesPerPixel * x, pb + bytesPerPixel * x, out + bytesPerPixel * x);
        },
        progress, context);
}

} // namespace

bool DiffGreyImages(const CDIBPtr& difference, const CDIBPtr& a, const CDIBPtr& b, int amplification,
                    ConvertCallback progress, void* context)
{
    if (!Comparable(difference, a, b, 8))
        return false;
    return DiffRows(
        difference, a, b, 1,
        [amplification](const BYTE* pa, const BYTE* pb, BYTE* out) { *out = Amplified(*pa - *pb, amplification); },
        progress, context);
}

bool DiffColourImages(const CDIBPtr& difference, const CDIBPtr& a, const CDIBPtr& b, int amplification, int mode,
                      ConvertCallback progress, void* context)
{
    if (!Comparable(difference, a, b, 24))
        return false;
    return DiffRows(
        difference, a, b, 3,
        [amplification, mode](const BYTE* pa, const BYTE* pb, BYTE* out) {
            DiffPixel(pa, pb, out, amplification, mode);
        },
        progress, context);
}

CDIBPtr CompareDIBs(const CDIBPtr& source, const CDIBPtr& other, int gain, int mode, ConvertCallback progress,
                    void* context)
{
    if (!SameGeometry(source, other))
        return {};
    CDIBPtr result = CreateDIBLike(source);
    if (!result.IsValid())
        return {};
    const bool done = source->GetBitCount() == 8 ? DiffGreyImages(result, source, other, gain, progress, context)
                                                 : DiffColourImages(result, source, other, gain, mode, progress, context);
    return done ? result : CDIBPtr();
}
