#pragma once
// What registration remembers of a plug-in file as a whole, one 240-byte value
// per file named by its full path: when the file's time and size are unchanged,
// its certification state and company are taken from here.

#include "plugins/host/contract/AplCommon.h"

#include <cstdint>

namespace plugins {

struct PlugInGeneralInfo {
    APL_FileTime time;
    std::uint64_t size;
    std::uint32_t kindMask;
    std::uint8_t reserved[16];
    std::uint32_t certificationState;
    char company[200];
};
APL_CHECK_SIZE(PlugInGeneralInfo, 240);
APL_CHECK_OFFSET(PlugInGeneralInfo, size, 8);
APL_CHECK_OFFSET(PlugInGeneralInfo, kindMask, 16);
APL_CHECK_OFFSET(PlugInGeneralInfo, certificationState, 36);
APL_CHECK_OFFSET(PlugInGeneralInfo, company, 40);

} // namespace plugins
