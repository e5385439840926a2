#pragma once
// DNG files written with libtiff for tests: the colours of an RGB picture
// sampled through an RGGB colour filter, 16 bits, uncompressed, as a camera's
// sensor would have seen them.

#include "plugins/modules/codecs/tests/ReferenceDecode.h"

#include <filesystem>

namespace codecs::testing {

// Writes the DNG with the TIFF orientation given and returns its bytes; empty on failure.
std::vector<std::uint8_t> WriteDng(const std::filesystem::path& file, const Reference& rgb, int orientation = 1);

} // namespace codecs::testing
