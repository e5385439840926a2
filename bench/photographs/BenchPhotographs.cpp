// Thumbnails of real photographs, as the indexer makes them: a set re-encoded
// from Debian's mate-backgrounds photographs, each photograph in it at one and
// a half times its size (up to 40 megapixels), reduced to fit 256 x 256.

#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/ops/ImageOps.h"
#include "imaging/testing/Photographs.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSetSize = 6;
constexpr int kScaleEighths = 12;
constexpr std::int32_t kThumbnail = 256;

// The decoded pixels as a 24-bit picture, whose row 0 is the bottom row.
CDIBPtr ToDib(const testsupport::RgbPicture& rgb)
{
    CDIBPtr dib = CDIBFactory::GetInstance()->GetDIB(rgb.width, rgb.height, 24, 0, nullptr, nullptr, false, false);
    for (std::int32_t y = 0; y < rgb.height; ++y) {
        const std::uint8_t* from = rgb.pixels.data() + std::size_t(y) * std::size_t(rgb.width) * 3;
        BYTE* to = dib->GetRow(rgb.height - 1 - y);
        for (std::int32_t x = 0; x < rgb.width; ++x) {
            to[3 * x] = from[3 * x + 2];
            to[3 * x + 1] = from[3 * x + 1];
            to[3 * x + 2] = from[3 * x];
        }
    }
    return dib;
}

const std::vector<CDIBPtr>& PhotographSet()
{
    static const std::vector<CDIBPtr> set = [] {
        CDIBFactory::CreateInstance();
        CDIBFactory::SetPixelMemoryBudget(16ull << 30);
        std::string pattern = (fs::temp_directory_path() / "korvane-photographs-XXXXXX").string();
        std::vector<CDIBPtr> pictures;
        if (mkdtemp(pattern.data()) == nullptr)
            return pictures;
        for (const fs::path& file : testsupport::MakePhotographSet(pattern, kSetSize, kScaleEighths))
            if (const auto rgb = testsupport::DecodePhotograph(file))
                pictures.push_back(ToDib(*rgb));
        std::error_code ignored;
        fs::remove_all(pattern, ignored);
        return pictures;
    }();
    return set;
}

SIZE FitThumbnail(const CDIBPtr& dib)
{
    const std::int64_t w = dib->GetWidth(), h = dib->GetHeight();
    if (w >= h)
        return {kThumbnail, LONG(std::max<std::int64_t>(1, h * kThumbnail / w))};
    return {LONG(std::max<std::int64_t>(1, w * kThumbnail / h)), kThumbnail};
}

void BM_ThumbnailsOfPhotographs(benchmark::State& state)
{
    const auto& set = PhotographSet();
    if (set.empty()) {
        state.SkipWithError("no photographs: install mate-backgrounds and libjpeg-turbo-progs");
        return;
    }
    std::int64_t pixels = 0;
    for (auto _ : state)
        for (const CDIBPtr& photograph : set) {
            CDIBPtr thumbnail = ResizeDIB(photograph, FitThumbnail(photograph), ResizeArea);
            benchmark::DoNotOptimize(thumbnail.Get());
            pixels += std::int64_t(photograph->GetWidth()) * photograph->GetHeight();
        }
    state.counters["source pixels/s"] = benchmark::Counter(double(pixels), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ThumbnailsOfPhotographs)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
