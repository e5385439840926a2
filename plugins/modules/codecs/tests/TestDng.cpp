#include "plugins/modules/codecs/tests/TestDng.h"

#include <tiffio.h>

namespace codecs::testing {

std::vector<std::uint8_t> WriteDng(const std::filesystem::path& file, const Reference& rgb, int orientation)
{
    TIFF* tiff = TIFFOpen(file.c_str(), "w");
    if (tiff == nullptr || rgb.channels != 3)
        return {};
    const std::uint8_t version[4] = {1, 4, 0, 0};
    const std::uint16_t repeat[2] = {2, 2};
    const std::uint8_t pattern[4] = {0, 1, 1, 2}; // red, green / green, blue
    const float matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const float neutral[3] = {1, 1, 1};
    const std::uint32_t white = 65535;
    TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, 0);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(rgb.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(rgb.height));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 16);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_CFA);
    TIFFSetField(tiff, TIFFTAG_MAKE, "Korvane");
    TIFFSetField(tiff, TIFFTAG_MODEL, "Test sensor");
    TIFFSetField(tiff, TIFFTAG_UNIQUECAMERAMODEL, "Korvane Test sensor");
    TIFFSetField(tiff, TIFFTAG_DNGVERSION, version);
    TIFFSetField(tiff, TIFFTAG_CFAREPEATPATTERNDIM, repeat);
    TIFFSetField(tiff, TIFFTAG_CFAPATTERN, 4, pattern);
    TIFFSetField(tiff, TIFFTAG_WHITELEVEL, 1, &white);
    TIFFSetField(tiff, TIFFTAG_COLORMATRIX1, 9, matrix);
    TIFFSetField(tiff, TIFFTAG_CALIBRATIONILLUMINANT1, 21);
    TIFFSetField(tiff, TIFFTAG_ASSHOTNEUTRAL, 3, neutral);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation);
    std::vector<std::uint16_t> row(std::size_t(rgb.width));
    for (int y = 0; y < rgb.height; ++y) {
        for (int x = 0; x < rgb.width; ++x) {
            const int channel = pattern[(y % 2) * 2 + x % 2];
            row[std::size_t(x)] = std::uint16_t(rgb.samples[(std::size_t(y) * std::size_t(rgb.width) + std::size_t(x)) * 3 +
                                                             std::size_t(channel)] * 257);
        }
        TIFFWriteScanline(tiff, row.data(), std::uint32_t(y), 0);
    }
    TIFFClose(tiff);
    return ReadFile(file);
}

} // namespace codecs::testing
