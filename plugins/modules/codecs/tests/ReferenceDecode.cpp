#include "plugins/modules/codecs/tests/ReferenceDecode.h"

#include "imaging/testing/RunProgram.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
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

// A packed DIB read in place: header, colour table, bottom-up rows.
struct PackedView {
    BITMAPINFOHEADER header;
    const std::uint8_t* colours;
    const std::uint8_t* pixels;

    explicit PackedView(const void* block)
    {
        std::memcpy(&header, block, sizeof header);
        colours = static_cast<const std::uint8_t*>(block) + sizeof header;
        pixels = colours + 4 * std::size_t(header.biClrUsed);
    }
    const std::uint8_t* TopRow(int y) const
    {
        return pixels + std::size_t(header.biHeight - 1 - y) * std::size_t(DibRowBytes(header.biWidth, header.biBitCount));
    }
    int Sample(int x, int y, int channel) const
    {
        const std::uint8_t* row = TopRow(y);
        if (header.biBitCount == 8) {
            const std::uint8_t* colour = colours + 4 * row[x];
            return colour[2 - channel]; // BGR0 entries
        }
        const int bytes = header.biBitCount / 8;
        const int order[4] = {2, 1, 0, 3};
        return row[x * bytes + order[channel]];
    }
};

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
    return LargestDifference(dib.Data(), reference);
}

int LargestDifference(const void* packed, const Reference& reference)
{
    const PackedView dib(packed);
    if (dib.header.biWidth != reference.width || dib.header.biHeight != reference.height)
        return -1;
    // Alpha is compared when both carry it; grey references stand for all three colours.
    const int channels = reference.channels == 4 && dib.header.biBitCount == 32 ? 4 : 3;
    int largest = 0;
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x) {
            const std::uint8_t* expected =
                &reference.samples[(std::size_t(y) * std::size_t(reference.width) + std::size_t(x)) * reference.channels];
            for (int c = 0; c < channels; ++c) {
                const int want = expected[reference.channels == 1 ? 0 : c];
                largest = std::max(largest, std::abs(dib.Sample(x, y, c) - want));
            }
        }
    return largest;
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    std::vector<std::uint8_t> data(error ? 0 : size);
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(data.data()), std::streamsize(data.size()));
    data.resize(std::size_t(in.gcount()));
    return data;
}

} // namespace codecs::testing
