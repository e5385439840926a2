#pragma once
// Real photographs for end-to-end tests and benchmarks: the JPEGs of Debian's
// mate-backgrounds package (up to 18 megapixels, some with their cameras'
// EXIF and maker notes), and larger sets re-encoded from them with djpeg and
// cjpeg into a folder the caller owns, so that no photograph is committed.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace testsupport {

// The folder the build was configured with (KORVANE_PHOTOGRAPHS_DIR).
std::filesystem::path PhotographFolder();

// Every JPEG below that folder, sorted by path; empty when it is missing.
std::vector<std::filesystem::path> Photographs();

// Writes `count` JPEGs into `folder`, taking the photographs in turn, each
// decoded at scaleEighths/8 of its size (8 keeps it, 16 doubles it) and
// encoded again at a quality of its own, so that no two files are alike.
// Returns the files written; empty when there is no photograph or a tool fails.
std::vector<std::filesystem::path> MakePhotographSet(const std::filesystem::path& folder, std::size_t count,
                                                     int scaleEighths = 8);

// Writes `count` JPEGs into `folder` of minPixels to maxPixels each: every
// photograph that some enlargement of M/8 (M up to 16) brings into that range
// is taken in turn at the smallest such M, each encoded at a quality of its own.
// Returns the files written; empty when no photograph fits or a tool fails.
std::vector<std::filesystem::path> MakePhotographSetOfSizes(const std::filesystem::path& folder, std::size_t count,
                                                            std::int64_t minPixels, std::int64_t maxPixels);

// A photograph decoded to 8-bit RGB, top row first.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};
std::optional<RgbPicture> DecodePhotograph(const std::filesystem::path& jpeg);

} // namespace testsupport
