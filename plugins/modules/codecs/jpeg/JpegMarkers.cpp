#include "plugins/modules/codecs/jpeg/JpegMarkers.h"

#include <cstring>
#include <map>
#include <string_view>

namespace codecs {

namespace {

constexpr std::uint8_t APP1 = 0xE1, APP2 = 0xE2, APP13 = 0xED, COM = 0xFE, SOS = 0xDA, EOI = 0xD9;
constexpr std::string_view ExifSignature{"Exif\0\0", 6};
constexpr std::string_view XmpSignature{"http://ns.adobe.com/xap/1.0/\0", 29};
constexpr std::string_view IccSignature{"ICC_PROFILE\0", 12};
constexpr std::string_view PhotoshopSignature{"Photoshop 3.0\0", 14};

bool StartsWith(std::span<const std::uint8_t> payload, std::string_view signature)
{
    return payload.size() >= signature.size() && std::memcmp(payload.data(), signature.data(), signature.size()) == 0;
}

struct Collector {
    MetadataBlocks blocks;
    std::map<int, std::span<const std::uint8_t>> iccChunks;

    void Take(std::uint8_t marker, std::span<const std::uint8_t> payload, std::size_t fileOffset)
    {
        if (marker == APP1 && StartsWith(payload, ExifSignature) && blocks.exif.empty()) {
            blocks.exif.assign(payload.begin() + ExifSignature.size(), payload.end());
            blocks.exifFileOffset = fileOffset + ExifSignature.size();
        } else if (marker == APP1 && StartsWith(payload, XmpSignature) && blocks.xmp.empty()) {
            blocks.xmp.assign(payload.begin() + XmpSignature.size(), payload.end());
        } else if (marker == APP2 && StartsWith(payload, IccSignature) && payload.size() > IccSignature.size() + 2) {
            iccChunks.emplace(payload[IccSignature.size()], payload.subspan(IccSignature.size() + 2));
        } else if (marker == APP13 && StartsWith(payload, PhotoshopSignature) && blocks.iptc.empty()) {
            const auto resources = payload.subspan(PhotoshopSignature.size());
            blocks.iptc = IptcFromPhotoshopResources(resources.data(), resources.size());
        } else if (marker == COM && blocks.comment.empty()) {
            blocks.comment.assign(payload.begin(), payload.end());
        }
    }

    void JoinProfile()
    {
        // Chunks are numbered from 1 without gaps; a profile with a gap is unusable.
        int expected = 1;
        for (const auto& [number, chunk] : iccChunks) {
            if (number != expected++) {
                blocks.icc.clear();
                return;
            }
            blocks.icc.insert(blocks.icc.end(), chunk.begin(), chunk.end());
        }
    }
};

} // namespace

MetadataBlocks ReadJpegMetadata(std::span<const std::uint8_t> data)
{
    Collector collector;
    std::size_t at = 2;
    while (at + 4 <= data.size()) {
        if (data[at] != 0xFF)
            break;
        const std::uint8_t marker = data[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == SOS || marker == EOI)
            break;
        const std::size_t length = std::size_t(data[at + 2]) << 8 | data[at + 3];
        if (length < 2 || at + 2 + length > data.size())
            break;
        collector.Take(marker, data.subspan(at + 4, length - 2), at + 4);
        at += 2 + length;
    }
    collector.JoinProfile();
    return std::move(collector.blocks);
}

} // namespace codecs
