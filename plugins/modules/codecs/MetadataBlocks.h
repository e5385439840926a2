#pragma once
// The metadata a picture file carries, as the blocks the host's metadata
// list expects: EXIF from its byte-order mark, IPTC as IIM datasets, the XMP
// packet and comments as UTF-8 text, the ICC profile as its bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace codecs {

struct MetadataBlocks {
    std::vector<std::uint8_t> exif;
    std::vector<std::uint8_t> iptc;
    std::vector<std::uint8_t> icc;
    std::string xmp;
    std::string comment;
    // Where the EXIF block starts in the file, so that maker-note offsets
    // counted in the file can be found; 0 when there is no EXIF block.
    std::uint64_t exifFileOffset = 0;
};

// The IIM datasets inside a Photoshop resource block (resource 0x0404), or
// empty when there is none.
std::vector<std::uint8_t> IptcFromPhotoshopResources(const std::uint8_t* data, std::size_t size);

// A Photoshop resource block holding the IIM datasets, as JPEG's APP13 and
// TIFF's photoshop tag carry them.
std::vector<std::uint8_t> PhotoshopResourcesFromIptc(const std::vector<std::uint8_t>& iptc);

} // namespace codecs
