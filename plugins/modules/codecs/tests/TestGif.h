#pragma once
// GIF files written with giflib's encoder for tests: a four-colour palette
// (0 black, 1 red, 2 green, 3 blue) and frames of our choosing.

#include <gif_lib.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace codecs::testing {

struct GifFrame {
    int left, top, width, height;
    std::vector<GifPixelType> indices;
    int transparent, delayCentiseconds, disposal;
};

// Writes the file (with the comment "made by the test") and returns its bytes; empty on failure.
std::vector<std::uint8_t> WriteGif(const std::filesystem::path& file, int width, int height,
                                   const std::vector<GifFrame>& frames);

} // namespace codecs::testing
