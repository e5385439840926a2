#include "imaging/blur/GaussianBlur.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/parallel/ParallelRows.h"

#include <algorithm>
#include <cmath>

namespace {

struct Plane {
    std::int32_t width, height;
    int channels;
    std::vector<float> values; // row-major, storage rows
};

// One pass along a line of n samples spaced `step` apart.
void BlurLine(const float* in, float* out, std::int32_t n, std::int64_t step, const std::vector<float>& w,
              bool stopAtBorders)
{
    const int reach = static_cast<int>(w.size() / 2);
    for (std::int32_t i = 0; i < n; ++i) {
        float sum = 0.0f, weight = 0.0f;
        for (int k = -reach; k <= reach; ++k) {
            std::int32_t j = i + k;
            if (j < 0 || j >= n) {
                if (stopAtBorders)
                    continue;
                j = std::clamp(j, 0, n - 1);
            }
            sum += w[k + reach] * in[j * step];
            weight += w[k + reach];
        }
        out[i * step] = sum / weight;
    }
}

Plane ToPlane(const CDIB& dib)
{
    Plane p{dib.GetWidth(), dib.GetHeight(), dib.GetBitCount() / 8, {}};
    p.values.resize(std::size_t(p.width) * p.height * p.channels);
    for (std::int32_t y = 0; y < p.height; ++y)
        std::copy_n(dib.GetRow(y), std::size_t(p.width) * p.channels, p.values.begin() + std::int64_t(y) * p.width * p.channels);
    return p;
}

} // namespace

std::vector<float> GaussianWeights(float sigma)
{
    if (!(sigma > 0.0f))
        return {1.0f};
    const int reach = static_cast<int>(std::ceil(3.0f * sigma));
    std::vector<float> w(std::size_t(2 * reach + 1));
    float total = 0.0f;
    for (int k = -reach; k <= reach; ++k)
        total += w[k + reach] = std::exp(-0.5f * float(k * k) / (sigma * sigma));
    for (float& v : w)
        v /= total;
    return w;
}

CGaussianBlur::CGaussianBlur()
{
    m_supportedFormats = {PF_GREY8, PF_BGR24, PF_BGRA32};
}

CDIBPtr CGaussianBlur::Run(const CDIBPtr& source, const CFilterParams& params)
{
    const auto* p = dynamic_cast<const CGaussianBlurParams*>(&params);
    if (!p || !source.IsValid() || !IsFormatSupported(source->GetPixelFormat(), params))
        return {};
    const float sigma = p->IntegerRadius ? std::round(p->Radius) : p->Radius;
    const auto weights = GaussianWeights(sigma);
    const bool stop = p->StopBlurringAtBorders != 0;
    Plane plane = ToPlane(*source);
    std::vector<float> pass(plane.values.size());
    const int ch = plane.channels;
    const std::int64_t rowLength = std::int64_t(plane.width) * ch;
    ForEachRowParallel(0, plane.height, [&](std::int32_t y) {
        for (int c = 0; c < ch; ++c)
            BlurLine(&plane.values[y * rowLength + c], &pass[y * rowLength + c], plane.width, ch, weights, stop);
    });
    const bool done = ForEachRowParallel(
        0, plane.width,
        [&](std::int32_t x) {
            for (int c = 0; c < ch; ++c)
                BlurLine(&pass[std::int64_t(x) * ch + c], &plane.values[std::int64_t(x) * ch + c], plane.height,
                         rowLength, weights, stop);
        },
        [&](std::int32_t x) { return !params.progress || params.progress(params.context, x, plane.width) != 0; });
    CDIBPtr result = CDIBFactory::GetInstance()->GetDIB(plane.width, plane.height, source->GetBitCount(),
                                                        source->GetColorCount(),
                                                        source->GetColorCount() ? source->GetColorTable() : nullptr);
    if (!done || !result.IsValid())
        return {};
    for (std::int32_t y = 0; y < plane.height; ++y) {
        BYTE* out = result->GetRow(y);
        const float* in = &plane.values[y * rowLength];
        for (std::int64_t i = 0; i < rowLength; ++i)
            out[i] = static_cast<BYTE>(std::clamp(in[i] + 0.5f, 0.0f, 255.0f));
    }
    return result;
}
