#pragma once
// Small real pictures of every format the decoder modules read, for the
// mutation loops: the camera JPEGs of the metadata fixtures and pictures made
// from them in set-up by Debian's tools, never committed.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace modules::testing {

struct SeedPicture {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// Made once per process into a temporary folder that is removed at exit.
const std::vector<SeedPicture>& SeedPictures();

} // namespace modules::testing
