#pragma once
// The info record every kind's GetPlugInInfo entry hands out: made once per
// kind, kept by the module until it is unloaded.

#include "plugins/host/contract/AplCommon.h"

#include <cstdint>

namespace modules {

APL_PlugInInfo MakePlugInInfo(const char* name, std::int32_t recordCount, void* records);

// Stores the record's address for the host; a negative code for a null pointer.
std::int32_t HandOutInfo(void** info, APL_PlugInInfo& record);

} // namespace modules
