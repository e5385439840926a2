// Resizing and format conversion of a 24-megapixel picture, each case next
// to the peers that do the same work on the same pixels: OpenCV and libvips
// when they are present. Cases of one comparison share the name before the
// slash. Every case reports the threads its side may use ("threads"): ours
// the OpenMP team, OpenCV its pool, libvips its worker count.
//
// Which work is equal:
// - EighthLanczos3: antialiased Lanczos-3 stretched over 8 source pixels a
//   lobe (49 taps a direction) on both sides; libvips with no box shrink
//   before it (gap 0). OpenCV has no antialiased Lanczos.
// - EighthBox: the mean of each 8 × 8 block: our box filter, OpenCV's area
//   resize, libvips' shrink.
// - DoubleLanczos: ours Lanczos-3 (6 taps), OpenCV Lanczos-4 (8 taps);
//   libvips enlarges with bicubic whatever its kernel, so it is left out.
// - DoubleCubic: 4-tap cubics on all sides (ours Mitchell-Netravali, OpenCV
//   a = -0.75, libvips bicubic).
// - Thumbnail: area averaging at an uneven ratio (ours, OpenCV's area
//   resize); libvips would mix a box shrink with Lanczos, so it is left out.
// - Convert24To64: 24-bit pixels to 16 bits a channel with opaque alpha;
//   OpenCV adds alpha and widens in two calls.

#include "imaging/convert/BufferConvert.h"
#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/dib/PixelMemory.h"
#include "imaging/ops/ImageOps.h"
#include "imaging/resample/Resample.h"

#include <benchmark/benchmark.h>

#include "imaging/parallel/OpenMP.h"

#ifdef KORVANE_OPENCV_YARDSTICK
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#ifdef KORVANE_VIPS_YARDSTICK
#include <vips/vips.h>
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

void Ours(benchmark::State& state)
{
    state.counters["threads"] = omp_get_max_threads();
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
    Ours(state);
}

void BM_EighthLanczos3_Ours(benchmark::State& s) { Resample(s, kWidth / 8, kHeight / 8, 5); }
void BM_EighthBox_Ours(benchmark::State& s) { Resample(s, kWidth / 8, kHeight / 8, 0); }
void BM_DoubleLanczos_Ours(benchmark::State& s) { Resample(s, kWidth * 2, kHeight * 2, 5); }
void BM_DoubleCubic_Ours(benchmark::State& s) { Resample(s, kWidth * 2, kHeight * 2, 6); }

void BM_Thumbnail_Ours(benchmark::State& state)
{
    for (auto _ : state) {
        CDIBPtr out = ResizeDIB(Picture(), {256, 171}, ResizeArea);
        benchmark::DoNotOptimize(out.Get());
    }
    Ours(state);
}

void BM_Convert24To64_Ours(benchmark::State& state)
{
    const CDIBPtr& source = Picture();
    for (auto _ : state) {
        PixelBuffer out;
        PixelFormatConvert(PF_BGR24, source->GetBitmapInfo(), source->GetBits(), PF_RGBA64, out);
        PixelMemory::Free(out.pixels);
    }
    Ours(state);
}

BENCHMARK(BM_EighthLanczos3_Ours)->Name("EighthLanczos3/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EighthBox_Ours)->Name("EighthBox/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DoubleLanczos_Ours)->Name("DoubleLanczos/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DoubleCubic_Ours)->Name("DoubleCubic/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Thumbnail_Ours)->Name("Thumbnail/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Convert24To64_Ours)->Name("Convert24To64/ours")->Unit(benchmark::kMillisecond)->UseRealTime();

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
    state.counters["threads"] = cv::getNumThreads();
}

void BM_EighthBox_OpenCv(benchmark::State& s) { OpenCvResize(s, kWidth / 8, kHeight / 8, cv::INTER_AREA); }
void BM_DoubleLanczos_OpenCv(benchmark::State& s) { OpenCvResize(s, kWidth * 2, kHeight * 2, cv::INTER_LANCZOS4); }
void BM_DoubleCubic_OpenCv(benchmark::State& s) { OpenCvResize(s, kWidth * 2, kHeight * 2, cv::INTER_CUBIC); }
void BM_Thumbnail_OpenCv(benchmark::State& s) { OpenCvResize(s, 256, 171, cv::INTER_AREA); }

void BM_Convert24To64_OpenCv(benchmark::State& state)
{
    const cv::Mat source = Wrap(Picture());
    for (auto _ : state) {
        cv::Mat rgba, wide;
        cv::cvtColor(source, rgba, cv::COLOR_BGR2RGBA);
        rgba.convertTo(wide, CV_16UC4, 257.0);
        benchmark::DoNotOptimize(wide.data);
    }
    state.counters["threads"] = cv::getNumThreads();
}

BENCHMARK(BM_EighthBox_OpenCv)->Name("EighthBox/opencv_area")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DoubleLanczos_OpenCv)->Name("DoubleLanczos/opencv_lanczos4")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DoubleCubic_OpenCv)->Name("DoubleCubic/opencv_cubic")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Thumbnail_OpenCv)->Name("Thumbnail/opencv_area")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Convert24To64_OpenCv)->Name("Convert24To64/opencv")->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

#ifdef KORVANE_VIPS_YARDSTICK
// The picture's rows as a libvips image; results are not cached, so every
// iteration computes its pixels.
VipsImage* VipsPicture()
{
    static VipsImage* const image = [] {
        if (VIPS_INIT("bench_imaging") != 0)
            return static_cast<VipsImage*>(nullptr);
        vips_cache_set_max(0);
        const CDIBPtr& dib = Picture();
        return vips_image_new_from_memory(dib->GetBits(), std::size_t(dib->GetStride()) * dib->GetHeight(),
                                          dib->GetWidth(), dib->GetHeight(), 3, VIPS_FORMAT_UCHAR);
    }();
    return image;
}

// Runs make(source, &out) and computes every pixel of out into memory.
template <typename Make>
void VipsCase(benchmark::State& state, Make make)
{
    VipsImage* source = VipsPicture();
    if (!source) {
        state.SkipWithError("libvips did not start");
        return;
    }
    for (auto _ : state) {
        VipsImage* out = nullptr;
        if (make(source, &out) != 0) {
            state.SkipWithError(vips_error_buffer());
            return;
        }
        std::size_t bytes = 0;
        void* pixels = vips_image_write_to_memory(out, &bytes);
        benchmark::DoNotOptimize(pixels);
        g_free(pixels);
        g_object_unref(out);
    }
    state.counters["threads"] = vips_concurrency_get();
}

void BM_EighthLanczos3_Vips(benchmark::State& state)
{
    VipsCase(state, [](VipsImage* in, VipsImage** out) {
        return vips_resize(in, out, 1.0 / 8, "kernel", VIPS_KERNEL_LANCZOS3, "gap", 0.0, nullptr);
    });
}

void BM_EighthBox_Vips(benchmark::State& state)
{
    VipsCase(state, [](VipsImage* in, VipsImage** out) { return vips_shrink(in, out, 8.0, 8.0, nullptr); });
}

void BM_DoubleCubic_Vips(benchmark::State& state)
{
    VipsCase(state, [](VipsImage* in, VipsImage** out) {
        return vips_resize(in, out, 2.0, "kernel", VIPS_KERNEL_CUBIC, nullptr);
    });
}

BENCHMARK(BM_EighthLanczos3_Vips)->Name("EighthLanczos3/vips_resize")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EighthBox_Vips)->Name("EighthBox/vips_shrink")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DoubleCubic_Vips)->Name("DoubleCubic/vips_resize")->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace
