#include "plugins/modules/tests/SeedPictures.h"

#include "plugins/modules/codecs/tests/ReferenceDecode.h"
#include "platform/sync/tests/TempDir.h"
#include "plugins/modules/codecs/tests/TestDng.h"
#include "plugins/modules/codecs/tests/TestGif.h"

#include "imaging/testing/RunProgram.h"

#include <cstdlib>

#ifdef KORVANE_OPENCV_YARDSTICK
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace modules::testing {

namespace {

namespace fs = std::filesystem;

const fs::path Fixtures = KORVANE_CAMERA_FIXTURES;

// Runs the tool and reads the file it wrote; empty when it failed.
std::vector<std::uint8_t> Made(const std::vector<std::string>& tool, const fs::path& output)
{
    if (!testsupport::RunProgram(tool))
        return {};
    return codecs::testing::ReadFile(output);
}

void Add(std::vector<SeedPicture>& seeds, std::string name, std::vector<std::uint8_t> bytes)
{
    if (!bytes.empty())
        seeds.push_back({std::move(name), std::move(bytes)});
}

#ifdef KORVANE_OPENCV_YARDSTICK
// Formats that only OpenCV writes among the tools at hand.
void AddWrittenByOpenCv(std::vector<SeedPicture>& seeds, const fs::path& small)
{
    const cv::Mat bgr = cv::imread(small.string(), cv::IMREAD_COLOR);
    cv::Mat bgra;
    cv::cvtColor(bgr, bgra, cv::COLOR_BGR2BGRA);
    const struct {
        const char* name;
        const cv::Mat& picture;
    } made[] = {{"seed.png", bgr}, {"alpha.png", bgra}, {"seed.bmp", bgr}, {"alpha.tiff", bgra}, {"seed.jp2", bgr}};
    for (const auto& [name, picture] : made) {
        std::vector<std::uint8_t> bytes;
        if (cv::imencode(fs::path(name).extension().string(), picture, bytes))
            Add(seeds, name, std::move(bytes));
    }
}
#endif

} // namespace

const std::vector<SeedPicture>& SeedPictures()
{
    static const TempDir temporary;
    static const fs::path folder = temporary.Path();
    static const std::vector<SeedPicture> seeds = [] {
        std::vector<SeedPicture> made;
        for (const char* name : {"canon-powershot-s40.jpg", "sony-ilce-6000.jpg"})
            Add(made, name, codecs::testing::ReadFile(Fixtures / name));
        std::vector<GifPixelType> stripes(64 * 32);
        for (std::size_t i = 0; i < stripes.size(); ++i)
            stripes[i] = GifPixelType(i / 7 % 4);
        Add(made, "animation.gif",
            codecs::testing::WriteGif(folder / "animation.gif", 64, 32,
                                      {{0, 0, 64, 32, stripes, NO_TRANSPARENT_COLOR, 10, DISPOSE_DO_NOT},
                                       {8, 8, 32, 16, {stripes.begin(), stripes.begin() + 512}, 0, 10, DISPOSE_PREVIOUS},
                                       {16, 4, 16, 16, {stripes.begin(), stripes.begin() + 256}, 2, 10, DISPOSE_BACKGROUND}}));
        const fs::path source = Fixtures / "nikon-e4600-iptc-xmp.jpg";
        const fs::path small = folder / "small.ppm";
        if (!testsupport::RunProgram({"djpeg", "-scale", "1/4", "-outfile", small.string(), source.string()}))
            return made;
        const fs::path progressive = folder / "progressive.jpg";
        Add(made, "progressive.jpg",
            Made({"cjpeg", "-progressive", "-outfile", progressive.string(), small.string()}, progressive));
        const fs::path grey = folder / "grey.jpg";
        Add(made, "grey.jpg", Made({"cjpeg", "-grayscale", "-outfile", grey.string(), small.string()}, grey));
#ifdef KORVANE_OPENCV_YARDSTICK
        AddWrittenByOpenCv(made, small);
#endif
        const fs::path tiff = folder / "seed.tif", pages = folder / "pages.tif";
        Add(made, "seed.tif", Made({"ppm2tiff", "-c", "lzw", small.string(), tiff.string()}, tiff));
        Add(made, "pages.tif", Made({"tiffcp", "-c", "zip", tiff.string(), tiff.string(), pages.string()}, pages));
        if (const auto rgb = codecs::testing::ReferenceFromTool({"djpeg", "-scale", "1/2", "-pnm", source.string()}))
            Add(made, "sensor.dng", codecs::testing::WriteDng(folder / "sensor.dng", *rgb));
        const fs::path heic = folder / "seed.heic", avif = folder / "seed.avif";
        Add(made, "seed.heic", Made({"heif-enc", "-q", "40", "-t", "32", "-o", heic.string(), grey.string()}, heic));
        Add(made, "seed.avif", Made({"heif-enc", "-A", "-q", "40", "-o", avif.string(), progressive.string()}, avif));
        const fs::path lossy = folder / "lossy.webp", lossless = folder / "lossless.webp";
        Add(made, "lossy.webp", Made({"cwebp", "-quiet", "-q", "70", small.string(), "-o", lossy.string()}, lossy));
        Add(made, "lossless.webp",
            Made({"cwebp", "-quiet", "-lossless", "-alpha_q", "50", small.string(), "-o", lossless.string()}, lossless));
        return made;
    }();
    return seeds;
}

} // namespace modules::testing
