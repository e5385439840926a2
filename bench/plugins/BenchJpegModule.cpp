// JPEG photographs of 8 to 18 megapixels decoded by the standard-formats
// module (loaded from the plug-in folder, file read and decoded through its
// entries) and by libjpeg-turbo's djpeg on the same files, at full size and
// at 1/8. djpeg runs as a program, so its start alone is timed too
// (BM_DjpegStart, on an 8 x 8 picture): subtract it per file to compare the
// decoding itself. The set size is KORVANE_BENCH_JPEG_COUNT (200 unless set).

#include "plugins/host/contract/AplContract.h"
#include "plugins/modules/codecs/tests/ReferenceDecode.h"
#include "platform/sync/tests/TempDir.h"
#include "plugins/modules/tests/LoadedModule.h"

#include "imaging/testing/Photographs.h"
#include "imaging/testing/RunProgram.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>

namespace {

namespace fs = std::filesystem;

struct PhotographFolder {
    TempDir temporary;
    const fs::path folder = temporary.Path();
    std::vector<fs::path> files;
    fs::path tiny;

    PhotographFolder()
    {
        const char* count = std::getenv("KORVANE_BENCH_JPEG_COUNT");
        files = testsupport::MakePhotographSetOfSizes(folder, count ? std::strtoul(count, nullptr, 10) : 200,
                                                      8'000'000, 18'000'000);
        std::ofstream(folder / "tiny.ppm", std::ios::binary) << "P6 8 8 255\n" << std::string(192, '\x80');
        tiny = folder / "tiny.jpg";
        testsupport::RunProgram({"cjpeg", "-outfile", tiny.string(), (folder / "tiny.ppm").string()});
    }
};

const PhotographFolder& Set()
{
    static const PhotographFolder set;
    return set;
}

void DecodeWithModule(benchmark::State& state)
{
    const int denominator = int(state.range(0));
    modules::testing::LoadedModule module("qelstd.apl");
    auto open = module.Get<IDP_OpenImageW_t>("IDP_OpenImageW");
    auto pageInfo = module.Get<IDP_GetPageInfo_t>("IDP_GetPageInfo");
    auto decode = module.Get<IDP_PageDecode_t>("IDP_PageDecode");
    auto close = module.Get<IDP_CloseImage_t>("IDP_CloseImage");
    if (open == nullptr || Set().files.empty()) {
        state.SkipWithError("no module or no photographs");
        return;
    }
    std::int64_t pixels = 0;
    for (auto _ : state)
        for (const fs::path& file : Set().files) {
            const std::vector<std::uint8_t> data = codecs::testing::ReadFile(file);
            IDP_Source source{};
            source.data = data.data();
            source.size = std::uint32_t(data.size());
            void* image = nullptr;
            IDP_PageInfo page{};
            if (open(&source, &image) != APL_OK || pageInfo(image, 0, &page) != APL_OK) {
                state.SkipWithError("the module refused a photograph");
                return;
            }
            IDP_DecodeParams params{};
            params.wantedWidth = page.width / denominator;
            params.wantedHeight = page.height / denominator;
            IDP_DecodeResult result{};
            if (decode(image, &params, &result) != APL_OK) {
                state.SkipWithError("the module failed on a photograph");
                return;
            }
            benchmark::DoNotOptimize(result.dib);
            std::free(result.dib);
            close(image);
            pixels += std::int64_t(page.width) * page.height;
        }
    state.counters["files"] = double(Set().files.size());
    state.counters["MPixels/s"] = benchmark::Counter(double(pixels) / 1e6, benchmark::Counter::kIsRate);
}

void DecodeWithDjpeg(benchmark::State& state)
{
    const std::string scale = "1/" + std::to_string(state.range(0));
    if (Set().files.empty()) {
        state.SkipWithError("no photographs");
        return;
    }
    for (auto _ : state)
        for (const fs::path& file : Set().files)
            if (!testsupport::RunProgram({"djpeg", "-scale", scale, "-outfile", "/dev/null", file.string()})) {
                state.SkipWithError("djpeg failed");
                return;
            }
    state.counters["files"] = double(Set().files.size());
}

void DjpegStart(benchmark::State& state)
{
    for (auto _ : state)
        testsupport::RunProgram({"djpeg", "-outfile", "/dev/null", Set().tiny.string()});
}

BENCHMARK(DecodeWithModule)->Name("BM_ModuleJpeg")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DecodeWithDjpeg)->Name("BM_Djpeg")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DjpegStart)->Name("BM_DjpegStart")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
