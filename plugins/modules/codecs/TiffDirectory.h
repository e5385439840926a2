#pragma once
// Bounded reads of the tags of a TIFF structure in memory (an EXIF block or
// a TIFF file), enough to find the EXIF thumbnail and the orientation.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace codecs {

class TiffDirectory {
public:
    // Empty (Valid() false) unless the block starts with a byte-order mark.
    explicit TiffDirectory(std::span<const std::uint8_t> block);

    bool Valid() const { return valid_; }
    // The offset of the n-th directory of the chain (0 = first), if any.
    std::optional<std::uint32_t> DirectoryOffset(int index) const;
    // Whether the directory at `offset` holds the tag, of whatever type.
    bool HasTag(std::uint32_t directory, std::uint16_t tag) const;
    // The text of an ASCII tag of the directory at `offset`, without its NUL.
    std::optional<std::string> Text(std::uint32_t directory, std::uint16_t tag) const;
    // The first value of a SHORT or LONG tag of the directory at `offset`.
    std::optional<std::uint32_t> Value(std::uint32_t directory, std::uint16_t tag) const;

private:
    // Where the tag's 12-byte entry starts.
    std::optional<std::size_t> Entry(std::uint32_t directory, std::uint16_t tag) const;
    std::uint16_t Read16(std::size_t at) const;
    std::uint32_t Read32(std::size_t at) const;

    std::span<const std::uint8_t> block_;
    bool littleEndian_ = true;
    bool valid_ = false;
};

// The EXIF thumbnail (a JPEG inside directory 1), as a span of the block;
// empty when there is none or it lies outside the block.
std::span<const std::uint8_t> ExifThumbnail(std::span<const std::uint8_t> exif);

} // namespace codecs
