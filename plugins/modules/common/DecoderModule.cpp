#include "plugins/modules/common/DecoderModule.h"

#include <cstring>

namespace modules {

namespace {

bool Same(const APL_Guid& a, const APL_Guid& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool Carries(const codecs::MetadataBlocks& metadata, const APL_Guid& kind)
{
    if (Same(kind, APL_KIND_EXIF))
        return !metadata.exif.empty();
    if (Same(kind, APL_KIND_MAKERNOTE_OFFSET))
        return !metadata.exif.empty() && metadata.exifFileOffset != 0;
    if (Same(kind, APL_KIND_IPTC))
        return !metadata.iptc.empty();
    if (Same(kind, APL_KIND_XMP))
        return !metadata.xmp.empty();
    if (Same(kind, APL_KIND_ICC_PROFILE))
        return !metadata.icc.empty();
    if (Same(kind, APL_KIND_COMMENT))
        return !metadata.comment.empty();
    return false;
}

} // namespace

std::vector<APL_Guid> KindsPresent(const codecs::MetadataBlocks& metadata, std::span<const APL_Guid> possible)
{
    std::vector<APL_Guid> present;
    for (const APL_Guid& kind : possible)
        if (Carries(metadata, kind))
            present.push_back(kind);
    return present;
}

} // namespace modules
