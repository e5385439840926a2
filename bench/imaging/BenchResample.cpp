// Resizing and format conversion of a 24-megapixel picture, each case next
// to OpenCV's nearest equivalent on the same pixels when OpenCV is present.

#include "imaging/convert/BufferConvert.h"
#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/dib/PixelMemory.h"
#include "imaging/ops/ImageOps.h"
#include "imaging/resample/Resample.h"

#include <benchmark/benchmark.h>

#ifdef KORVANE_OPENCV_YARDSTICK
#include <opencv2/imgproc.hpp>
#endif

#include <cstdint>
#include <random>

namespace {

constexpr std::int32_t kWidth = 6000;
constexpr std::int32_t kHeight = 4000;

const CDIBPtr& Picture()
{
    static const CDIBPtr picture = [] {
        CDIBFactory::CreateInstance();
        CDIBFactory::SetPixelMemoryBudget(16ull << 30);
        CDIBPtr dib = CDIBFactory::GetInstance()->GetDIB(kWidth, kHeight, 24, 0, nullptr, nullptr, false, false);
        std::mt19937 random(7);
        for (std::int32_t y = 0; y < kHeight; ++y) {
            BYTE* row = dib->GetRow(y);
            for (std::int32_t x = 0; x < kWidth * 3; ++x)
                row[x] = static_cast<BYTE>((x / 3 + y) / 16 + (random() & 31));
        }
        return dib;
    }();
    return picture;
}

void Resample(benchmark::State& state, std::int32_t w, std::int32_t h, int type)
{
    const CDIBPtr& source = Picture();
    for (auto _ : state) {
        CResampleParams params;
        params.width = w;
        params.height = h;
        params.filterType = type;
        CDIBPtr out = CResample().Apply(source, params);
        benchmark::DoNotOptimize(out.Get());
    }
}

void BM_ResampleEighth(benchmark::State& state) { Resample(state, kWidth / 8, kHeight / 8, 5); }
// The reduction's Lanczos kernel is stretched over 8 source pixels per lobe
// (49 taps a direction); the box reduction has the tap count of OpenCV's
// area and Lanczos-4 reductions, for a like-for-like comparison.
void BM_ResampleEighthBox(benchmark::State& state) { Resample(state, kWidth / 8, kHeight / 8, 0); }
void BM_ResampleDouble(benchmark::State& state) { Resample(state, kWidth * 2, kHeight * 2, 5); }
void BM_ResampleDoubleCubic(benchmark::State& state) { Resample(state, kWidth * 2, kHeight * 2, 6); }

void BM_ResizeThumbnail(benchmark::State& state)
{
    for (auto _ : state) {
        CDIBPtr out = ResizeDIB(Picture(), {256, 171}, ResizeArea);
        benchmark::DoNotOptimize(out.Get());
    }
}

void BM_PixelFormatConvert24To64(benchmark::State& state)
{
    const CDIBPtr& source = Picture();
    for (auto _ : state) {
        PixelBuffer out;
        PixelFormatConvert(PF_BGR24, source->GetBitmapInfo(), source->GetBits(), PF_RGBA64, out);
        PixelMemory::Free(out.pixels);
    }
}

BENCHMARK(BM_ResampleEighth)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ResampleEighthBox)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ResampleDouble)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ResampleDoubleCubic)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ResizeThumbnail)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PixelFormatConvert24To64)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef KORVANE_OPENCV_YARDSTICK
cv::Mat Wrap(const CDIBPtr& dib)
{
    return cv::Mat(dib->GetHeight(), dib->GetWidth(), CV_8UC3, dib->GetBits(), dib->GetStride());
}

void OpenCvResize(benchmark::State& state, int w, int h, int interpolation)
{
    const cv::Mat source = Wrap(Picture());
    for (auto _ : state) {
        cv::Mat out;
        cv::resize(source, out, cv::Size(w, h), 0, 0, interpolation);
        benchmark::DoNotOptimize(out.data);
    }
}

void BM_OpenCvEighthArea(benchmark::State& s) { OpenCvResize(s, kWidth / 8, kHeight / 8, cv::INTER_AREA); }
void BM_OpenCvEighthLanczos4(benchmark::State& s) { OpenCvResize(s, kWidth / 8, kHeight / 8, cv::INTER_LANCZOS4); }
void BM_OpenCvDoubleLanczos4(benchmark::State& s) { OpenCvResize(s, kWidth * 2, kHeight * 2, cv::INTER_LANCZOS4); }
void BM_OpenCvDoubleCubic(benchmark::State& s) { OpenCvResize(s, kWidth * 2, kHeight * 2, cv::INTER_CUBIC); }
void BM_OpenCvThumbnailArea(benchmark::State& s) { OpenCvResize(s, 256, 171, cv::INTER_AREA); }

void BM_OpenCvConvert8To16(benchmark::State& state)
{
    const cv::Mat source = Wrap(Picture());
    for (auto _ : state) {
        cv::Mat rgba, wide;
        cv::cvtColor(source, rgba, cv::COLOR_BGR2RGBA);
        rgba.convertTo(wide, CV_16UC4, 257.0);
        benchmark::DoNotOptimize(wide.data);
    }
}

BENCHMARK(BM_OpenCvEighthArea)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenCvEighthLanczos4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenCvDoubleLanczos4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenCvDoubleCubic)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenCvThumbnailArea)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenCvConvert8To16)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace
