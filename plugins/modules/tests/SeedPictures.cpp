#include "plugins/modules/tests/SeedPictures.h"

#include "plugins/modules/codecs/tests/ReferenceDecode.h"

#include "imaging/testing/RunProgram.h"

#include <cstdlib>

namespace modules::testing {

namespace {

namespace fs = std::filesystem;

const fs::path Fixtures = KORVANE_CAMERA_FIXTURES;

struct Folder {
    fs::path path;
    Folder()
    {
        std::string pattern = (fs::temp_directory_path() / "korvane-seeds-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            path = pattern;
    }
    ~Folder()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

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

} // namespace

const std::vector<SeedPicture>& SeedPictures()
{
    static const Folder folder;
    static const std::vector<SeedPicture> seeds = [] {
        std::vector<SeedPicture> made;
        for (const char* name : {"canon-powershot-s40.jpg", "sony-ilce-6000.jpg"})
            Add(made, name, codecs::testing::ReadFile(Fixtures / name));
        const fs::path source = Fixtures / "nikon-e4600-iptc-xmp.jpg";
        const fs::path small = folder.path / "small.ppm";
        if (!testsupport::RunProgram({"djpeg", "-scale", "1/4", "-outfile", small.string(), source.string()}))
            return made;
        const fs::path progressive = folder.path / "progressive.jpg";
        Add(made, "progressive.jpg",
            Made({"cjpeg", "-progressive", "-outfile", progressive.string(), small.string()}, progressive));
        const fs::path grey = folder.path / "grey.jpg";
        Add(made, "grey.jpg", Made({"cjpeg", "-grayscale", "-outfile", grey.string(), small.string()}, grey));
        return made;
    }();
    return seeds;
}

} // namespace modules::testing
