#include "plugins/modules/codecs/MetadataBlocks.h"

#include <cstring>

namespace codecs {

namespace {

std::uint32_t BigEndian32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

constexpr std::uint16_t IptcResource = 0x0404;

} // namespace

std::vector<std::uint8_t> IptcFromPhotoshopResources(const std::uint8_t* data, std::size_t size)
{
    // Each resource: "8BIM", u16 id, Pascal name padded to even length, u32 size, data padded to even.
    std::size_t at = 0;
    while (size - at >= 12 && std::memcmp(data + at, "8BIM", 4) == 0) {
        const std::uint16_t id = std::uint16_t(data[at + 4] << 8 | data[at + 5]);
        std::size_t nameBytes = data[at + 6] + 1u;
        nameBytes += nameBytes & 1;
        at += 6 + nameBytes;
        if (size - at < 4)
            break;
        const std::uint32_t length = BigEndian32(data + at);
        at += 4;
        if (length > size - at)
            break;
        if (id == IptcResource)
            return {data + at, data + at + length};
        at += length + (length & 1);
    }
    return {};
}

std::vector<std::uint8_t> PhotoshopResourcesFromIptc(const std::vector<std::uint8_t>& iptc)
{
    std::vector<std::uint8_t> block = {'8', 'B', 'I', 'M', IptcResource >> 8, IptcResource & 0xFF, 0, 0};
    const std::uint32_t length = std::uint32_t(iptc.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        block.push_back(std::uint8_t(length >> shift));
    block.insert(block.end(), iptc.begin(), iptc.end());
    if (length & 1)
        block.push_back(0);
    return block;
}

} // namespace codecs
