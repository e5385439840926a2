#include "imaging/testing/Photographs.h"

#include "imaging/testing/RunProgram.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace testsupport {

namespace fs = std::filesystem;

fs::path PhotographFolder() { return KORVANE_PHOTOGRAPHS_DIR; }

std::vector<fs::path> Photographs()
{
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::recursive_directory_iterator it(PhotographFolder(), error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && (it->path().extension() == ".jpg" || it->path().extension() == ".jpeg"))
            found.push_back(it->path());
    std::sort(found.begin(), found.end());
    return found;
}

namespace {

// Decodes the source at scaleEighths/8 and encodes it again at the quality;
// false when a tool fails.
bool Reencode(const fs::path& source, const fs::path& encoded, int scaleEighths, int quality)
{
    fs::path decoded = encoded;
    decoded.replace_extension(".ppm");
    const bool made = RunProgram({"djpeg", "-rgb", "-scale", std::to_string(scaleEighths) + "/8", "-outfile",
                                  decoded.string(), source.string()}) &&
                      RunProgram({"cjpeg", "-quality", std::to_string(quality), "-outfile", encoded.string(),
                                  decoded.string()});
    std::error_code ignored;
    fs::remove(decoded, ignored);
    return made;
}

// Width times height as rdjpgcom reports it ("JPEG image is 2560w * 1920h, ..."), 0 when unknown.
std::int64_t PixelCount(const fs::path& jpeg)
{
    const auto report = RunProgram({"rdjpgcom", "-verbose", jpeg.string()});
    const std::size_t at = report ? report->find("JPEG image is ") : std::string::npos;
    if (at == std::string::npos)
        return 0;
    std::istringstream in(report->substr(at + 14));
    std::int64_t width = 0, height = 0;
    char w = 0, star = 0;
    in >> width >> w >> star >> height;
    return in ? width * height : 0;
}

} // namespace

std::vector<fs::path> MakePhotographSet(const fs::path& folder, std::size_t count, int scaleEighths)
{
    const std::vector<fs::path> sources = Photographs();
    std::vector<fs::path> written;
    for (std::size_t i = 0; i < count && !sources.empty(); ++i) {
        const fs::path encoded = folder / ("photo-" + std::to_string(i) + ".jpg");
        if (!Reencode(sources[i % sources.size()], encoded, scaleEighths, 95 - int(i % 40)))
            return {};
        written.push_back(encoded);
    }
    return written;
}

std::vector<fs::path> MakePhotographSetOfSizes(const fs::path& folder, std::size_t count, std::int64_t minPixels,
                                               std::int64_t maxPixels)
{
    std::vector<std::pair<fs::path, int>> fitting; // photograph and its scale in eighths
    for (const fs::path& source : Photographs()) {
        const std::int64_t pixels = PixelCount(source);
        for (int eighths = 8; eighths <= 16; ++eighths) {
            const std::int64_t scaled = pixels * eighths * eighths / 64;
            if (scaled >= minPixels && scaled <= maxPixels) {
                fitting.emplace_back(source, eighths);
                break;
            }
        }
    }
    std::vector<fs::path> written;
    for (std::size_t i = 0; i < count && !fitting.empty(); ++i) {
        const auto& [source, eighths] = fitting[i % fitting.size()];
        const fs::path encoded = folder / ("photo-" + std::to_string(i) + ".jpg");
        if (!Reencode(source, encoded, eighths, 95 - int(i % 40)))
            return {};
        written.push_back(encoded);
    }
    return written;
}

std::optional<RgbPicture> DecodePhotograph(const fs::path& jpeg)
{
    const auto ppm = RunProgram({"djpeg", "-rgb", "-pnm", jpeg.string()});
    if (!ppm)
        return std::nullopt;
    // "P6", width, height and the largest sample, then one white-space byte.
    std::istringstream header(*ppm);
    std::string magic;
    int maxValue = 0;
    RgbPicture picture;
    header >> magic >> picture.width >> picture.height >> maxValue;
    const auto start = static_cast<std::size_t>(header.tellg()) + 1;
    const auto size = std::size_t(picture.width) * std::size_t(picture.height) * 3;
    if (!header || magic != "P6" || maxValue != 255 || ppm->size() < start + size)
        return std::nullopt;
    picture.pixels.assign(ppm->begin() + std::ptrdiff_t(start), ppm->begin() + std::ptrdiff_t(start + size));
    return picture;
}

} // namespace testsupport
