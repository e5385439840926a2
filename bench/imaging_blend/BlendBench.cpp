// Blending two 24-megapixel 24-bit pictures at half opacity, side by side
// with OpenCV's weighted sum of the same bytes.

#include "imaging/composite/BlendThroughMasks.h"
#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"

#include <benchmark/benchmark.h>

#ifdef KORVANE_OPENCV_YARDSTICK
#include <opencv2/core.hpp>
#endif

#include <cstring>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

struct Pictures {
    Pictures()
    {
        CDIBFactory::CreateInstance();
        CDIBFactory::SetPixelMemoryBudget(8ull << 30);
        auto factory = CDIBFactory::GetInstance();
        base = factory->GetDIB(kWidth, kHeight, 24);
        overlay = factory->GetDIB(kWidth, kHeight, 24);
        for (int y = 0; y < kHeight; ++y) {
            BYTE* b = base->GetRow(y);
            BYTE* o = overlay->GetRow(y);
            for (int i = 0; i < kWidth * 3; ++i) {
                b[i] = BYTE(i * 7 + y);
                o[i] = BYTE(i * 13 + 3 * y);
            }
        }
    }
    CDIBPtr base, overlay;
};

Pictures& Shared()
{
    static Pictures pictures;
    return pictures;
}

void BM_BlendDIBThroughMasks(benchmark::State& state)
{
    Pictures& p = Shared();
    IPCombineParams params;
    params.Opacity = 50;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BlendDIBThroughMasks(p.base, CDIBPtr(), p.overlay, CDIBPtr(), params));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(kWidth) * kHeight * 3);
}
BENCHMARK(BM_BlendDIBThroughMasks)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef KORVANE_OPENCV_YARDSTICK
void BM_OpenCVAddWeighted(benchmark::State& state)
{
    Pictures& p = Shared();
    const int stride = p.base->GetStride();
    cv::Mat base(kHeight, kWidth, CV_8UC3, p.base->GetBits(), stride);
    cv::Mat overlay(kHeight, kWidth, CV_8UC3, p.overlay->GetBits(), stride);
    for (auto _ : state) {
        cv::addWeighted(overlay, 0.5, base, 0.5, 0.0, base);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(kWidth) * kHeight * 3);
}
BENCHMARK(BM_OpenCVAddWeighted)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace
