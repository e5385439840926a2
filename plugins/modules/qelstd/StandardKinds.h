#pragma once
// The metadata kinds each standard format carries, shared by the module's
// decoder and encoder halves.

#include "plugins/host/contract/AplCommon.h"

namespace modules {

inline const APL_Guid JpegKinds[] = {APL_KIND_EXIF, APL_KIND_MAKERNOTE_OFFSET, APL_KIND_IPTC,
                                     APL_KIND_XMP,  APL_KIND_ICC_PROFILE,      APL_KIND_COMMENT};
inline const APL_Guid PngKinds[] = {APL_KIND_EXIF, APL_KIND_XMP, APL_KIND_ICC_PROFILE, APL_KIND_COMMENT};
inline const APL_Guid TiffKinds[] = {APL_KIND_IPTC, APL_KIND_XMP, APL_KIND_ICC_PROFILE};
inline const APL_Guid WebpKinds[] = {APL_KIND_EXIF, APL_KIND_XMP, APL_KIND_ICC_PROFILE};
inline const APL_Guid GifKinds[] = {APL_KIND_COMMENT};

} // namespace modules
