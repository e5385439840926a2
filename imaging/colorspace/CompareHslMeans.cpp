#include "imaging/colorspace/CompareHslMeans.h"

#include "imaging/blend/ColorModel.h"
#include "imaging/dib/PixelFormat.h"

#include <cstdlib>

namespace {

struct Means {
    float hue = 0, saturation = 0, lightness = 0;
};

Means MeansOf(const BYTE* pixels, std::int32_t width, std::int32_t height, std::int64_t stride)
{
    double sums[3] = {0, 0, 0};
    for (std::int32_t y = 0; y < height; ++y) {
        const BYTE* p = pixels + y * stride;
        for (std::int32_t x = 0; x < width; ++x, p += 3) {
            float h, s, l;
            RgbToHsl(p[2], p[1], p[0], h, s, l);
            sums[0] += h, sums[1] += s, sums[2] += l;
        }
    }
    const float n = 1.0f / (float(width) * float(height));
    return {float(sums[0]) * n, float(sums[1]) * n, float(sums[2]) * n};
}

float Percent(float a, float b, bool& undefined)
{
    if (b == 0.0f) {
        undefined = true;
        return 0.0f;
    }
    return (a - b) / b * 100.0f;
}

} // namespace

bool CompareHslMeans(const BITMAPINFOHEADER& header, const BYTE* first, const BYTE* second,
                     HslMeanDifferences& result)
{
    const std::int32_t width = header.biWidth, height = std::abs(header.biHeight);
    if (!first || !second || header.biBitCount != 24 || width <= 0 || height <= 0)
        return false;
    const std::int64_t stride = StandardStride(width, 24);
    const Means a = MeansOf(first, width, height, stride), b = MeansOf(second, width, height, stride);
    result = {};
    result.saturation = Percent(a.saturation, b.saturation, result.undefined);
    result.lightness = Percent(a.lightness, b.lightness, result.undefined);
    result.hue = Percent(a.hue, b.hue, result.undefined);
    return true;
}
