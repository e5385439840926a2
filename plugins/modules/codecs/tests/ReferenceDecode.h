#pragma once
// Pictures decoded by programs written elsewhere (djpeg, dwebp, tiff2rgba and
// the like print PNM or PAM), and comparisons of our packed DIBs with them.

#include "plugins/modules/codecs/PackedDib.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace codecs::testing {

struct Reference {
    int width = 0;
    int height = 0;
    int channels = 0; // 1 grey, 3 RGB, 4 RGBA
    std::vector<std::uint8_t> samples; // top row first
};

// Runs the program (argument vector) and reads the PNM (P5, P6) or PAM (P7) it prints.
std::optional<Reference> ReferenceFromTool(const std::vector<std::string>& args);

// The largest difference of any sample between the DIB and the reference
// (colour DIBs are BGR or BGRA; an 8-bit DIB is read through its colour table);
// -1 when their sizes differ.
int LargestDifference(const PackedDib& dib, const Reference& reference);
int LargestDifference(const void* packedDib, const Reference& reference);

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file);

} // namespace codecs::testing
