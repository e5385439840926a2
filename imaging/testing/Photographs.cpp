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

std::vector<fs::path> MakePhotographSet(const fs::path& folder, std::size_t count, int scaleEighths)
{
    const std::vector<fs::path> sources = Photographs();
    std::vector<fs::path> written;
    for (std::size_t i = 0; i < count && !sources.empty(); ++i) {
        const fs::path decoded = folder / ("photo-" + std::to_string(i) + ".ppm");
        const fs::path encoded = folder / ("photo-" + std::to_string(i) + ".jpg");
        const std::string quality = std::to_string(95 - int(i % 40));
        const bool made =
            RunProgram({"djpeg", "-rgb", "-scale", std::to_string(scaleEighths) + "/8", "-outfile", decoded.string(),
                        sources[i % sources.size()].string()}) &&
            RunProgram({"cjpeg", "-quality", quality, "-outfile", encoded.string(), decoded.string()});
        std::error_code ignored;
        fs::remove(decoded, ignored);
        if (!made)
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
