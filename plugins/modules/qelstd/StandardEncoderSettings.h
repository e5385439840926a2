#pragma once
// The settings blocks of the standard formats that the contract leaves to the
// module: TIFF and WebP. Stored by the host per caller, so their layout is
// kept once shipped.

#include "plugins/host/contract/AplEncoder.h"

namespace modules {

typedef struct StandardTiffSettings {
    IEP_SettingsHeader header; /* length 12 */
    uint32_t compression;      /* 0 none, 1 LZW, 2 deflate */
} StandardTiffSettings;
APL_CHECK_SIZE(StandardTiffSettings, 12);

typedef struct StandardWebpSettings {
    IEP_SettingsHeader header; /* length 16 */
    uint32_t quality;          /* 0..100 */
    uint32_t lossless;         /* non-zero: lossless */
} StandardWebpSettings;
APL_CHECK_SIZE(StandardWebpSettings, 16);

} // namespace modules
