#include "plugins/modules/codecs/TiffDirectory.h"

#include <algorithm>

namespace codecs {

namespace {

constexpr std::uint16_t TagThumbnailOffset = 0x0201;
constexpr std::uint16_t TagThumbnailLength = 0x0202;
constexpr int MaxDirectories = 16; // a chain that loops ends here

} // namespace

TiffDirectory::TiffDirectory(std::span<const std::uint8_t> block) : block_(block)
{
    if (block.size() < 8)
        return;
    if (block[0] == 'I' && block[1] == 'I')
        littleEndian_ = true;
    else if (block[0] == 'M' && block[1] == 'M')
        littleEndian_ = false;
    else
        return;
    valid_ = Read16(2) == 42;
}

std::uint16_t TiffDirectory::Read16(std::size_t at) const
{
    const std::uint8_t* p = block_.data() + at;
    return littleEndian_ ? std::uint16_t(p[0] | p[1] << 8) : std::uint16_t(p[0] << 8 | p[1]);
}

std::uint32_t TiffDirectory::Read32(std::size_t at) const
{
    const std::uint8_t* p = block_.data() + at;
    return littleEndian_ ? std::uint32_t(p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24)
                         : std::uint32_t(std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
}

std::optional<std::uint32_t> TiffDirectory::DirectoryOffset(int index) const
{
    if (!valid_ || index >= MaxDirectories)
        return std::nullopt;
    std::uint32_t offset = Read32(4);
    for (int i = 0; i < index; ++i) {
        if (offset == 0 || std::size_t(offset) + 2 > block_.size())
            return std::nullopt;
        const std::size_t next = offset + 2 + std::size_t(Read16(offset)) * 12;
        if (next + 4 > block_.size())
            return std::nullopt;
        offset = Read32(next);
    }
    if (offset == 0 || std::size_t(offset) + 2 > block_.size())
        return std::nullopt;
    return offset;
}

std::optional<std::size_t> TiffDirectory::Entry(std::uint32_t directory, std::uint16_t tag) const
{
    const std::size_t count = Read16(directory);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = directory + 2 + i * 12;
        if (entry + 12 > block_.size())
            return std::nullopt;
        if (Read16(entry) == tag)
            return entry;
    }
    return std::nullopt;
}

bool TiffDirectory::HasTag(std::uint32_t directory, std::uint16_t tag) const
{
    return Entry(directory, tag).has_value();
}

std::optional<std::string> TiffDirectory::Text(std::uint32_t directory, std::uint16_t tag) const
{
    const auto entry = Entry(directory, tag);
    if (!entry || Read16(*entry + 2) != 2)
        return std::nullopt;
    const std::uint32_t count = Read32(*entry + 4);
    const std::size_t at = count <= 4 ? *entry + 8 : Read32(*entry + 8);
    if (at > block_.size() || count > block_.size() - at)
        return std::nullopt;
    std::string text(reinterpret_cast<const char*>(block_.data() + at), count);
    text.resize(std::min(text.size(), text.find('\0')));
    return text;
}

std::optional<std::uint32_t> TiffDirectory::Value(std::uint32_t directory, std::uint16_t tag) const
{
    if (const auto entry = Entry(directory, tag)) {
        const std::uint16_t type = Read16(*entry + 2);
        if (type == 3)
            return Read16(*entry + 8);
        if (type == 4)
            return Read32(*entry + 8);
    }
    return std::nullopt;
}

std::span<const std::uint8_t> ExifThumbnail(std::span<const std::uint8_t> exif)
{
    const TiffDirectory tiff(exif);
    const auto directory = tiff.DirectoryOffset(1);
    if (!directory)
        return {};
    const auto offset = tiff.Value(*directory, TagThumbnailOffset);
    const auto length = tiff.Value(*directory, TagThumbnailLength);
    if (!offset || !length || *offset > exif.size() || *length > exif.size() - *offset || *length == 0)
        return {};
    return exif.subspan(*offset, *length);
}

} // namespace codecs
