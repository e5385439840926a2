#include "plugins/modules/codecs/tests/ReferenceDecode.h"

#include "imaging/testing/RunProgram.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace codecs::testing {

namespace {

// "P7" headers name their fields; P5/P6 give width, height and the largest sample.
bool ReadHeader(std::istringstream& in, const std::string& magic, Reference& picture)
{
    int maxValue = 0;
    if (magic == "P5" || magic == "P6") {
        in >> picture.width >> picture.height >> maxValue;
        picture.channels = magic == "P5" ? 1 : 3;
        in.get();
        return bool(in) && maxValue == 255;
    }
    for (std::string word; in >> word && word != "ENDHDR";) {
        if (word == "WIDTH")
            in >> picture.width;
        else if (word == "HEIGHT")
            in >> picture.height;
        else if (word == "DEPTH")
            in >> picture.channels;
        else if (word == "MAXVAL")
            in >> maxValue;
        else
            in.ignore(1000, '\n');
    }
    in.get();
    return bool(in) && maxValue == 255;
}

int Sample(const PackedDib& dib, int x, int y, int channel)
{
    const std::uint8_t* row = dib.TopRow(y);
    if (dib.Bits() == 8) {
        const RGBQUAD colour = dib.Colors()[row[x]];
        return channel == 0 ? colour.rgbRed : channel == 1 ? colour.rgbGreen : colour.rgbBlue;
    }
    const int bytes = dib.Bits() / 8;
    const int order[4] = {2, 1, 0, 3};
    return row[x * bytes + order[channel]];
}

} // namespace

std::optional<Reference> ReferenceFromTool(const std::vector<std::string>& args)
{
    const auto output = testsupport::RunProgram(args);
    if (!output)
        return std::nullopt;
    std::istringstream in(*output);
    std::string magic;
    in >> magic;
    Reference picture;
    if (!ReadHeader(in, magic, picture))
        return std::nullopt;
    const auto start = std::size_t(in.tellg());
    const auto size = std::size_t(picture.width) * std::size_t(picture.height) * std::size_t(picture.channels);
    if (output->size() < start + size)
        return std::nullopt;
    picture.samples.assign(output->begin() + std::ptrdiff_t(start), output->begin() + std::ptrdiff_t(start + size));
    return picture;
}

int LargestDifference(const PackedDib& dib, const Reference& reference)
{
    if (dib.Width() != reference.width || dib.Height() != reference.height)
        return -1;
    // Alpha is compared when both carry it; grey references stand for all three colours.
    const int channels = reference.channels == 4 && dib.Bits() == 32 ? 4 : 3;
    int largest = 0;
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x) {
            const std::uint8_t* expected =
                &reference.samples[(std::size_t(y) * std::size_t(reference.width) + std::size_t(x)) * reference.channels];
            for (int c = 0; c < channels; ++c) {
                const int want = expected[reference.channels == 1 ? 0 : c];
                largest = std::max(largest, std::abs(Sample(dib, x, y, c) - want));
            }
        }
    return largest;
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace codecs::testing
